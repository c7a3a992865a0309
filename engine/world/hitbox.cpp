/*
 * A hitbox that registers with the world's collision detection when mounted and takes itself out
 * when it is removed.
 */
#include "engine/world/hitbox.h"

#include "engine/world/world.h"

namespace engine::world {

ShapeHitbox::ShapeHitbox(HitboxShape shape, Size boxSize, CollisionType type) : shape_(shape), type_(type) {
  size = boxSize;
}

void ShapeHitbox::onMount() { world()->collisions().add(this); }
void ShapeHitbox::onRemove() { world()->collisions().remove(this); }

}  // namespace engine::world
