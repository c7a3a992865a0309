// Animations on real time: a value that moves to a target over a duration along a curve.
// The screen keeps the Animation; views read its value when painted, and frames keep
// coming while it runs.
#pragma once

#include <memory>

#include "engine/runtime/clock.h"
#include "engine/ui/view.h"

namespace engine::ui {

class Ui;

enum class Curve { linear, easeOut };

class Animation {
 public:
  Animation(Ui& ui, float initial) : ui_(ui), from_(initial), to_(initial) {}

  float value() const;
  float target() const { return to_; }
  bool running() const;
  // Starts from wherever the value is now.
  void animateTo(float target, Duration duration, Curve curve = Curve::linear);
  void set(float value);

 private:
  Ui& ui_;
  float from_, to_;
  TimePoint start_{};
  Duration duration_{};
  Curve curve_ = Curve::linear;
};

// The child at the animation's value as opacity (0 to 1).
ViewPtr fade(std::shared_ptr<Animation> opacity, ViewPtr child);
// A fixed opacity.
ViewPtr opacity(float value, ViewPtr child);

}  // namespace engine::ui
