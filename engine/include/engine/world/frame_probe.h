// Told where a world's frame goes: when each step of a tick (timers, a component's
// update, the camera, collisions, removals) and each component's drawing begins and ends.
// Steps nest as the tree does: a component's update holds its children's, and whatever a
// timer sets off (a threat loading its pictures) is inside the timers' step. A benchmark
// listens to tell what a slow frame did; a world without a probe pays one test a step.
#pragma once

namespace engine::world {

class Component;

class FrameProbe {
 public:
  virtual ~FrameProbe() = default;
  // `component` is null for the world's own steps ("timers", "camera", "collisions",
  // "removals"); otherwise `step` is "update" or "draw".
  virtual void enter(const Component* component, const char* step) = 0;
  virtual void leave() = 0;
};

// One step, told to `probe` (when there is one) from its making to its end.
class ProbedStep {
 public:
  ProbedStep(FrameProbe* probe, const Component* component, const char* step) : probe_(probe) {
    if (probe_) probe_->enter(component, step);
  }
  ~ProbedStep() {
    if (probe_) probe_->leave();
  }
  ProbedStep(const ProbedStep&) = delete;
  ProbedStep& operator=(const ProbedStep&) = delete;

 private:
  FrameProbe* probe_;
};

}  // namespace engine::world
