// Runs posted steps later, on the thread that owns the loop, in the order they were posted.
// The save store does its file work through it, so nothing it does ever blocks a frame.
#pragma once

#include <functional>

namespace engine {

class Executor {
 public:
  virtual ~Executor() = default;
  virtual void post(std::function<void()> step) = 0;
};

}  // namespace engine
