// The camera: the world point at the centre of the screen. It follows a component's
// centre, confined to a bounding rectangle so that the visible area stays on the field.
// A rectangle narrower (or lower) than nothing — its right edge left of its left edge —
// holds the camera at its middle on that axis.
#pragma once

#include <optional>

#include "engine/render/geometry.h"

namespace engine::world {

class Component;

class Camera {
 public:
  void follow(Component* target) { target_ = target; }
  Component* target() const { return target_; }
  // Bounds for the centre, as edges.
  void setBounds(float left, float top, float right, float bottom);
  void moveTo(Point centre);

  // Takes the target's centre, within the bounds.
  void update();
  Point centre() const { return centre_; }
  // The world point at the screen's top-left corner for a viewport of `viewport`.
  Point topLeft(Size viewport) const { return {centre_.x - viewport.width / 2, centre_.y - viewport.height / 2}; }

 private:
  friend class World;
  Point confine(Point p) const;

  Component* target_ = nullptr;
  struct Bounds {
    float left, top, right, bottom;
  };
  std::optional<Bounds> bounds_;
  Point centre_{};
};

}  // namespace engine::world
