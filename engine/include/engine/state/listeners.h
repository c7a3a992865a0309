// Listeners<void(Args...)>: the one list of listeners every publisher keeps.
//
// add() registers a listener and returns its Subscription. A call goes to the listeners
// registered before it began, in the order they came, and skips any that was cancelled
// in the meantime, by itself or by an earlier one: a cancelled listener is never called
// again, so whatever it points into may go at once. One added during a call hears the
// next call, not this one. Cancelling after the list is gone does nothing, and a list
// destroyed by one of its own listeners calls nobody more.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/state/subscription.h"

namespace engine {

template <class Fn>
class Listeners;

template <class... Args>
class Listeners<void(Args...)> {
 public:
  using Listener = std::function<void(Args...)>;

  Listeners() = default;
  ~Listeners() { clear(); }
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  [[nodiscard]] Subscription add(Listener listener) {
    auto id = list_->nextId++;
    list_->entries.push_back({id, std::move(listener), true});
    std::weak_ptr<List> weak = list_;
    return Subscription([weak, id] {
      if (auto list = weak.lock()) list->cancel(id);
    });
  }

  // Calls each listener with the arguments.
  void notify(Args... args) {
    forEach([&](const Listener& listener) { listener(args...); });
  }

  // Hands each listener to `call`, which calls it its own way (guarded, say, or not at
  // all once the publisher is closed).
  template <class Call>
  void forEach(Call&& call) {
    std::shared_ptr<List> list = list_;  // outlives this list if a listener destroys it
    ++list->calling;
    struct CallEnds {
      List& calledList;
      ~CallEnds() {
        if (--calledList.calling == 0) calledList.sweep();
      }
    } ends{*list};
    // A deque keeps the listener being called where it is while others are added.
    const std::size_t count = list->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& entry = list->entries[i];
      if (entry.live) call(entry.fn);
    }
  }

  bool empty() const {
    for (const auto& e : list_->entries) {
      if (e.live) return false;
    }
    return true;
  }

  // Cancels every listener.
  void clear() {
    for (auto& e : list_->entries) e.live = false;
    list_->sweep();
  }

 private:
  struct Entry {
    std::uint64_t id;
    Listener fn;
    bool live;
  };
  struct List {
    std::deque<Entry> entries;
    std::uint64_t nextId = 0;
    int calling = 0;

    void cancel(std::uint64_t id) {
      for (auto& e : entries) {
        if (e.id == id) e.live = false;
      }
      sweep();
    }
    // A listener being called is dropped only once the call is over.
    void sweep() {
      if (calling == 0) std::erase_if(entries, [](const Entry& e) { return !e.live; });
    }
  };

  std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
