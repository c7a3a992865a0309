// Hitboxes: a rectangle or a circle that a component carries as a child, in its own box
// coordinates. Active hitboxes collide with every other hitbox; two passive ones never
// do. A hitbox turns, moves and mirrors with its component.
#pragma once

#include "engine/world/component.h"

namespace engine::world {

enum class CollisionType { active, passive };
enum class HitboxShape { rectangle, circle };

class ShapeHitbox final : public Component {
 public:
  // A rectangle of `size`, or a circle whose diameter is the smaller side of `size`.
  ShapeHitbox(HitboxShape shape, Size size, CollisionType type);

  HitboxShape shape() const { return shape_; }
  CollisionType collisionType() const { return type_; }
  // The component whose collisions this box reports.
  Component* owner() const { return parent(); }

 protected:
  void onMount() override;
  void onRemove() override;

 private:
  HitboxShape shape_;
  CollisionType type_;
};

}  // namespace engine::world
