/*
 * Moves a thrown ghost along its arc and turns contact with the player into damage events for the
 * day's GameMachine. Loading sets up the picture, hitbox and start position; mounting and removal
 * keep the roster's ghost list in step. Collisions and the real-time timer share one flag, which
 * blocks further damage until the timer clears it.
 */
#include "field/ghost_component.h"

#include "engine/world/hitbox.h"
#include "engine/world/world.h"
#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"
#include "field/sizes.h"

namespace orvanta {

namespace {
// How far below the camera centre, as a share of the screen height, a ghost is gone.
constexpr double removalDepth = 2.0 / 3.0;
// Whether it has fallen out of view is checked once every this many frames.
constexpr int removalFrames = 11;
}  // namespace

GhostComponent::GhostComponent(GhostThrow start)
    : velocity_(start.velocity), startPosition_(start.startPosition), gravity_(start.gravity) {}

void GhostComponent::onLoad() {
  const SizeTable& sizes = cVectors();
  double r = sizes.vratio();
  auto image = world()->images().load(imageAsset, engine::Smoothing::nearest);
  if (image) setImage(image.value());
  Vec2 v128 = sizes.v128(), v96 = sizes.v96();
  size = {float(v128.x), float(v128.y)};
  auto hitbox = std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::rectangle,
                                                             engine::Size{float(v96.x), float(v96.y)},
                                                             engine::world::CollisionType::active);
  hitbox->position = {float(12 * r), float(12 * r)};
  add(std::move(hitbox));
  position = toPoint(startPosition_);
  // The picture faces left.
  flipX = velocity_.x > 0;
}

void GhostComponent::onMount() { fieldOf(*this).roster().ghosts.join(*this); }

void GhostComponent::onRemove() {
  // The timer's callback captures this, so it must not fire once the ghost is gone.
  coolDown_.cancel();
  fieldOf(*this).roster().ghosts.leave(*this);
}

void GhostComponent::update(double dt) {
  // Velocity changes first, so this frame's step already includes its gravity.
  velocity_.y += gravity_ * dt;
  position = toPoint(toVec2(position) + velocity_ * dt);
  // The first check falls on the 12th update, later ones 11 apart, as the reset counter is raised
  // to 1 below.
  if (frameCounter_ >= removalFrames) {
    double below = position.y - world()->camera().centre().y;
    // With a 720-high view the limit is 480 below centre, 120 past the bottom edge.
    if (below > removalDepth * world()->viewport().height) removeFromParent();
    frameCounter_ = 0;
  }
  ++frameCounter_;
}

void GhostComponent::onCollision(engine::world::Component& other) {
  if (isCoolingDown_ || !dynamic_cast<PlayerComponent*>(&other)) return;
  isCoolingDown_ = true;
  gameMachineOf(*this).add(GameEvent::damage(ghostDamage));
  coolDown_ = world()->afterRealTime(engine::milliseconds(coolDownMs), [this] { isCoolingDown_ = false; });
}

}  // namespace orvanta
