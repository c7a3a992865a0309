/*
 * Moves one zombie frame by frame: it walks along a stored velocity, re-aims and checks its
 * distance from the camera on two frame counters, and stands still while a bite lasts. onLoad()
 * must have run before the first update or bite, since both use the machine pointer it sets.
 * isAttacking_ ties the parts together: attack() sets it, a real-time timer clears it, and
 * meanwhile update() skips the walk and onCollision() starts no second bite.
 */
#include "field/zombie_component.h"

#include "engine/world/hitbox.h"
#include "engine/world/world.h"
#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"
#include "field/player_movement.h"
#include "field/sizes.h"
#include "field/threat_rules.h"

namespace orvanta {

namespace {
// Overlapping zombies push apart by this share of the distance between them each frame.
constexpr float crowdDrift = 0.01f;
// The walk is re-aimed once every this many frames.
constexpr int retargetFrames = 10;
// Whether it fell behind is checked once every this many frames.
constexpr int offscreenFrames = 21;
}  // namespace

ZombieComponent::ZombieComponent(Vec2 spawnPosition, std::function<void()> onRemoved)
    : spawnPosition_(spawnPosition), onRemoved_(std::move(onRemoved)) {}

void ZombieComponent::onLoad() {
  const SizeTable& sizes = cVectors();
  Vec2 v196 = sizes.v196(), v128 = sizes.v128();
  size = {float(v196.x), float(v196.y)};
  // The bite reaches from the top-left of the zombie's box.
  add(std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::rectangle,
                                                   engine::Size{float(v128.x), float(v128.y)},
                                                   engine::world::CollisionType::active));
  position = toPoint(spawnPosition_);
  auto image = world()->images().load(sheetAsset, engine::Smoothing::nearest);
  // If the picture fails to load the sheet stays unset, and the rest of the setup still runs.
  if (image) setSheet(std::make_shared<engine::world::SpriteSheet>(image.value(), engine::Size{cellPixels, cellPixels}));
  setAnimation(moveAnimation);
  anchor = engine::world::Anchor::center();
  engine::Size v = world()->viewport();
  size_ = {v.width, v.height};
  machine_ = &gameMachineOf(*this);
}

void ZombieComponent::onGameResize(engine::Size viewport) {
  AnimatedSpriteComponent::onGameResize(viewport);
  size_ = {viewport.width, viewport.height};
}

void ZombieComponent::onMount() { fieldOf(*this).roster().zombies.join(*this); }

void ZombieComponent::onRemove() {
  // The timer's callback holds this, so it must not fire once the zombie has gone.
  recovery_.cancel();
  fieldOf(*this).roster().zombies.leave(*this);
}

void ZombieComponent::update(double dt) {
  AnimatedSpriteComponent::update(dt);
  Vec2 at = toVec2(position);
  priority = depthPriority(at.y);
  if (!isAttacking_) {
    at = at + velocity_ * dt;
    position = toPoint(at);
  }
  // The counter starts at 10, so the first frame aims, but the step above has already been taken:
  // the new velocity moves the zombie from the next frame on.
  if (retargetCounter_ >= retargetFrames) {
    velocity_ = zombieVelocity(at, machine_->state().position, cVectors().vratio());
    // The picture faces right.
    if (velocity_.x > 0) flipX = false;
    if (velocity_.x < 0) flipX = true;
    retargetCounter_ = 0;
  }
  ++retargetCounter_;
  if (offscreenCounter_ >= offscreenFrames) {
    if (beyondScreen(at, {toVec2(world()->camera().centre()), size_}, removalDistance)) {
      if (onRemoved_) onRemoved_();
      // Cleared so that the spawner hears of this zombie once at most.
      onRemoved_ = nullptr;
      removeFromParent();
    }
    offscreenCounter_ = 0;
  }
  ++offscreenCounter_;
}

void ZombieComponent::onCollision(engine::world::Component& other) {
  if (auto* zombie = dynamic_cast<ZombieComponent*>(&other)) {
    // With the other zombie 20 away, this one moves 0.2 further off. At the very same spot the
    // difference is zero and it is not moved.
    position = position + (position - zombie->position) * crowdDrift;
    return;
  }
  if (dynamic_cast<PlayerComponent*>(&other) && !isAttacking_) attack();
}

void ZombieComponent::attack() {
  setAnimation(attackAnimation);
  isAttacking_ = true;
  fieldOf(*this).audio().playEffect(soundAsset, soundVolume);
  // The damage is dealt as the bite starts, not when the recovery ends.
  machine_->add(GameEvent::damage(zombieDamage));
  recovery_ = world()->afterRealTime(engine::milliseconds(recoveryMs), [this] {
    setAnimation(moveAnimation);
    isAttacking_ = false;
  });
}

}  // namespace orvanta
