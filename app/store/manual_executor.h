// An executor that runs posted steps only when told to: tests, benchmarks and the saves
// tool use it where the game uses the engine loop.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include <engine/runtime/executor.h>

namespace orvanta {

class ManualExecutor final : public engine::Executor {
 public:
  void post(std::function<void()> step) override { steps_.push_back(std::move(step)); }

  // Runs steps, including those posted meanwhile, until none is left; returns how many ran.
  int runAll() {
    int ran = 0;
    while (runOne()) ++ran;
    return ran;
  }
  bool runOne() {
    if (steps_.empty()) return false;
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  }
  bool idle() const { return steps_.empty(); }

 private:
  std::deque<std::function<void()>> steps_;
};

}  // namespace orvanta
