// Task<T>: a result that arrives later (file work, a network reply). Whoever produces it
// calls resolve() or fail(); those waiting with then() are always called on the loop,
// through the executor, never from inside resolve() — so a callback never runs in the
// middle of the code that finished the work.
//
// A reply can outlive whoever asked for it (a screen replaced while its request is out).
// Such an owner holds a Lifetime and waits with then(lifetime.guard(callback)): the
// callback runs only if the owner is still there when the reply is delivered.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/executor.h"
#include "engine/runtime/result.h"

namespace engine {

template <class T>
class Task {
 public:
  using Callback = std::function<void(const Result<T>&)>;

  explicit Task(Executor& executor) : state_(std::make_shared<State>(executor)) {}

  void resolve(T value) { finish(Result<T>::ok(std::move(value))); }
  void fail(std::string message) { finish(Result<T>::error(std::move(message))); }
  bool done() const { return state_->result.has_value(); }

  void then(Callback callback) const {
    if (state_->result) {
      deliver(state_, std::move(callback));
    } else {
      state_->waiting.push_back(std::move(callback));
    }
  }
 private:
  struct State {
    explicit State(Executor& e) : executor(e) {}
    Executor& executor;
    std::optional<Result<T>> result;
    std::vector<Callback> waiting;
  };

  static void deliver(const std::shared_ptr<State>& state, Callback callback) {
    state->executor.post([state, callback = std::move(callback)] { callback(*state->result); });
  }

  void finish(Result<T> result) {
    if (state_->result) return;  // a task finishes once
    state_->result = std::move(result);
    auto waiting = std::exchange(state_->waiting, {});
    for (auto& callback : waiting) deliver(state_, std::move(callback));
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
