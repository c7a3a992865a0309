// The drag control's rules: a drag anywhere on the screen walks the player in the drag's
// direction, shown as a ring (at the drag's start) and a knob (under the pointer, held
// within the ring). Only the direction counts, not how far the pointer went. Every update
// far past the ring hides both and stops the player, then walks him on in the drag's
// direction, so he keeps walking until the drag ends.
// Points are screen coordinates.
#pragma once

#include <optional>

#include "field/geometry.h"

namespace orvanta {

class DragControl {
 public:
  // The ring's radius (v48.x: how far the knob may leave the start) and the distance past
  // which the circles vanish (v196.x).
  DragControl(double knobReach, double vanishDistance)
      : knobReach_(knobReach), vanishDistance_(vanishDistance) {}

  // A drag starts at `p`: the circles appear there.
  void start(Vec2 p);

  struct Update {
    Vec2 move;         // the walking direction to send
    Vec2 knob;         // where the knob goes
    bool tooFar;       // past the vanishing distance: circles off, a stop before the move
  };
  // The pointer is at `e`; none when no drag is under way.
  std::optional<Update> update(Vec2 e);

  // The drag ends or is cancelled: the circles go, and the player is to stop.
  void end();

  bool dragging() const { return dragStart_.has_value(); }
  bool circlesShown() const { return circlesShown_; }

 private:
  double knobReach_;
  double vanishDistance_;
  std::optional<Vec2> dragStart_;
  bool circlesShown_ = false;
};

}  // namespace orvanta
