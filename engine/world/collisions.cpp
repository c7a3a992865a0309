/*
 * Finds overlapping hitboxes and tells their owners. Each run turns the registered boxes into
 * shapes in world coordinates, sorts these by left edge and sweeps over them, so that the exact
 * tests are left to pairs whose bounds overlap. A pair counts if at least one box is active and
 * the owners differ, and both owners are then called.
 */
#include "engine/world/collisions.h"

#include <algorithm>
#include <cmath>

#include "engine/world/hitbox.h"

namespace engine::world {

namespace {

float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// The extent of a rectangle's corners along an axis.
void project(const Point (&corners)[4], Point axis, float& low, float& high) {
  low = high = dot(corners[0], axis);
  for (int i = 1; i < 4; ++i) {
    float d = dot(corners[i], axis);
    low = std::min(low, d);
    high = std::max(high, d);
  }
}

// Separating axis test: rectangles are apart if their projections on some edge normal do not
// overlap. Opposite edges share a normal, so two edges of each suffice. Touching counts as apart:
// 0..10 and 10..20 meet ah <= bl.
bool rectanglesOverlap(const Point (&a)[4], const Point (&b)[4]) {
  for (const auto* r : {&a, &b}) {
    for (int i = 0; i < 2; ++i) {
      Point edge = (*r)[i + 1] - (*r)[i];
      Point axis{-edge.y, edge.x};
      float al, ah, bl, bh;
      project(a, axis, al, ah);
      project(b, axis, bl, bh);
      if (ah <= bl || bh <= al) return false;
    }
  }
  return true;
}

float distanceToSegment(Point p, Point a, Point b) {
  Point ab = b - a;
  float len2 = dot(ab, ab);
  // t is the nearest point's place along the segment, held to its ends. A segment of no length
  // would divide by zero and uses its start.
  float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  Point d = p - (a + ab * t);
  return std::hypot(d.x, d.y);
}

bool circleOverlapsRectangle(Point centre, float radius, const Point (&r)[4]) {
  // Inside: on the same side of all four edges.
  bool inside = true;
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    Point a = r[i], b = r[(i + 1) % 4];
    // The sign tells on which side of the edge the centre lies. It is compared with the first
    // nonzero one, not with a fixed sign, because mirroring a component reverses the order of its
    // corners.
    float cross = (b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x);
    if (sign == 0) sign = cross;
    if (cross * sign < 0) inside = false;
    if (distanceToSegment(centre, a, b) < radius) return true;
  }
  return inside;
}

}  // namespace

void CollisionDetection::add(ShapeHitbox* box) { boxes_.push_back(box); }

void CollisionDetection::remove(ShapeHitbox* box) { std::erase(boxes_, box); }

bool CollisionDetection::overlaps(const Shape& a, const Shape& b) {
  if (a.circle && b.circle) {
    Point d = a.center - b.center;
    return std::hypot(d.x, d.y) < a.radius + b.radius;
  }
  if (a.circle) return circleOverlapsRectangle(a.center, a.radius, b.corners);
  if (b.circle) return circleOverlapsRectangle(b.center, b.radius, a.corners);
  return rectanglesOverlap(a.corners, b.corners);
}

void CollisionDetection::run() {
  shapes_.clear();
  for (ShapeHitbox* box : boxes_) {
    // World::tick() flushes removals after this step, so boxes that are leaving are still
    // registered and have to be skipped.
    if (box->isRemoving() || !box->owner() || box->owner()->isRemoving()) continue;
    Shape s{};
    s.box = box;
    s.active = box->collisionType() == CollisionType::active;
    s.circle = box->shape() == HitboxShape::circle;
    Transform t = box->absoluteTransform();
    Size z = box->size;
    s.corners[0] = t.apply({0, 0});
    s.corners[1] = t.apply({z.width, 0});
    s.corners[2] = t.apply({z.width, z.height});
    s.corners[3] = t.apply({0, z.height});
    s.center = t.apply({z.width / 2, z.height / 2});
    s.radius = std::min(z.width, z.height) / 2;
    if (s.circle) {
      s.bounds = {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    } else {
      float l = s.corners[0].x, r = l, top = s.corners[0].y, b = top;
      for (const Point& p : s.corners) {
        l = std::min(l, p.x), r = std::max(r, p.x), top = std::min(top, p.y), b = std::max(b, p.y);
      }
      s.bounds = {l, top, r - l, b - top};
    }
    shapes_.push_back(s);
  }
  std::sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) { return a.bounds.x < b.bounds.x; });
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const Shape& a = shapes_[i];
    // With a spanning 10..50, shapes starting at 20 and 40 are looked at, and one starting at 50
    // ends the search, since those after it start no further left.
    for (std::size_t j = i + 1; j < shapes_.size() && shapes_[j].bounds.x < a.bounds.right(); ++j) {
      const Shape& b = shapes_[j];
      if (!a.active && !b.active) continue;
      Component* ownerA = a.box->owner();
      Component* ownerB = b.box->owner();
      if (ownerA == ownerB) continue;
      if (b.bounds.y >= a.bounds.bottom() || a.bounds.y >= b.bounds.bottom()) continue;
      if (!overlaps(a, b)) continue;
      // A mounted component that removes itself here is only marked, so the pointers hold for the
      // rest of the sweep.
      ownerA->onCollision(*ownerB);
      ownerB->onCollision(*ownerA);
    }
  }
}

}  // namespace engine::world
