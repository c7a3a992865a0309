#include "field/drag_control.h"

namespace orvanta {

void DragControl::start(Vec2 p) {
  dragStart_ = p;
  circlesShown_ = true;
}

std::optional<DragControl::Update> DragControl::update(Vec2 e) {
  if (!dragStart_) return std::nullopt;
  Vec2 offset = e - *dragStart_;
  // Too far: the circles vanish until the next drag starts; walking goes on.
  bool tooFar = offset.length() > vanishDistance_;
  if (tooFar) circlesShown_ = false;
  if (offset.length() > knobReach_) offset = offset.unit() * knobReach_;
  return Update{offset.unit(), *dragStart_ + offset, tooFar};
}

void DragControl::end() {
  dragStart_.reset();
  circlesShown_ = false;
}

}  // namespace orvanta
