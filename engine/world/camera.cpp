/*
 * Keeps the point the view looks at, set directly or taken from a followed component, and holds it
 * within the bounds if there are any.
 */
#include "engine/world/camera.h"

#include <algorithm>

#include "engine/world/component.h"

namespace engine::world {

namespace {
// std::clamp needs low <= high, so reversed limits yield their midpoint: 500 and 300 give 400.
float confineAxis(float v, float low, float high) { return low <= high ? std::clamp(v, low, high) : (low + high) / 2; }
}  // namespace

void Camera::setBounds(float left, float top, float right, float bottom) {
  bounds_ = Bounds{left, top, right, bottom};
  centre_ = confine(centre_);
}

void Camera::moveTo(Point centre) { centre_ = confine(centre); }

void Camera::update() {
  if (target_) centre_ = confine(target_->absoluteCenter());
}

Point Camera::confine(Point p) const {
  if (!bounds_) return p;
  return {confineAxis(p.x, bounds_->left, bounds_->right), confineAxis(p.y, bounds_->top, bounds_->bottom)};
}

}  // namespace engine::world
