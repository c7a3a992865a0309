// Collision detection between the world's hitboxes, once per frame.
//
// Broad phase: the boxes' bounds are swept along x (sorted by left edge), so only pairs
// whose x extents overlap are tested; with the field's hundred-odd boxes that stays a few
// microseconds. Narrow phase: separating axes for turned rectangles, distances for circles.
#pragma once

#include <vector>

#include "engine/render/geometry.h"

namespace engine::world {

class ShapeHitbox;

class CollisionDetection {
 public:
  void add(ShapeHitbox* box);
  void remove(ShapeHitbox* box);
  std::size_t size() const { return boxes_.size(); }

  // Finds every overlapping pair with at least one active box and tells both owners.
  void run();

 private:
  struct Shape {
    ShapeHitbox* box;
    bool active;
    bool circle;
    Point corners[4];  // rectangle corners in world coordinates
    Point center;
    float radius;
    Rect bounds;
  };
  static bool overlaps(const Shape& a, const Shape& b);

  std::vector<ShapeHitbox*> boxes_;
  std::vector<Shape> shapes_;  // kept between frames to avoid reallocating
};

}  // namespace engine::world
