/*
 * Runs a blast from three real-time timers started on loading: one darkens the warning disc, one
 * sets off the blast, one removes the component. The damage circle is added only by the blast, so
 * touching the disc beforehand costs no health.
 */
#include "field/explosion_component.h"

#include "engine/world/hitbox.h"
#include "engine/world/world.h"
#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"
#include "field/threat_rules.h"

namespace orvanta {

namespace {
// The warning disc darkens by this much opacity a step, so it is at 0.4 by the blast.
constexpr float warningStep = 0.04f;
// The damage circle reaches a little past the blast's middle.
constexpr double damageReach = 1.2;
}  // namespace

ExplosionComponent::ExplosionComponent(Vec2 centre, double radius) : centre_(centre), radius_(radius) {}

void ExplosionComponent::onLoad() {
  // The box is 4ρ wide and everything inside is placed at its middle: for ρ = 50 it is 200 across
  // and the disc sits at (100, 100).
  float side = float(4 * radius_);
  size = {side, side};
  anchor = engine::world::Anchor::center();
  position = toPoint(centre_);
  priority = priorityAboveAll;
  auto disc = std::make_unique<engine::world::CircleComponent>(float(radius_), warningColor.withOpacity(0));
  disc->position = {side / 2, side / 2};
  warningDisc_ = &add(std::move(disc));
  warning_ = world()->everyRealTime(engine::milliseconds(warningStepMs), [this](std::int64_t k) {
    // Worked out from the step number, not added up: step 5 gives 0.2.
    float opacity = warningStep * float(k);
    if (opacity > 1) {
      warning_.cancel();
      return;
    }
    if (warningDisc_) warningDisc_->color = warningColor.withOpacity(opacity);
  });
  blastTimer_ = world()->afterRealTime(engine::milliseconds(blastMs), [this] { blast(); });
  gone_ = world()->afterRealTime(engine::milliseconds(goneMs), [this] { removeFromParent(); });
}

void ExplosionComponent::onMount() { fieldOf(*this).roster().explosions.join(*this); }

// The timer callbacks capture this component, so all three are cancelled as it goes; otherwise one
// could run on a destroyed object.
void ExplosionComponent::onRemove() {
  fieldOf(*this).roster().explosions.leave(*this);
  warning_.cancel();
  blastTimer_.cancel();
  gone_.cancel();
}

void ExplosionComponent::blast() {
  fieldOf(*this).audio().playEffect(soundAsset, soundVolume);
  warning_.cancel();
  if (warningDisc_) warningDisc_->removeFromParent();
  // Cleared because the component owning the disc has let it go; warningDisc() reports null from
  // here on.
  warningDisc_ = nullptr;
  auto animation = std::make_unique<engine::world::AnimatedSpriteComponent>();
  animation->size = size;
  auto image = world()->images().load(sheetAsset, engine::Smoothing::nearest);
  if (image) animation->setSheet(std::make_shared<engine::world::SpriteSheet>(image.value(), engine::Size{cellPixels, cellPixels}));
  animation->setAnimation(explodeAnimation);
  blast_ = &add(std::move(animation));
  // The hitbox takes a full width, so the radius is doubled: ρ = 50 gives 2 * 1.2 * 50 = 120.
  float reach = float(2 * damageReach * radius_);
  auto hitbox = std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::circle, engine::Size{reach, reach},
                                                             engine::world::CollisionType::active);
  hitbox->anchor = engine::world::Anchor::center();
  hitbox->position = {size.width / 2, size.height / 2};
  add(std::move(hitbox));
}

void ExplosionComponent::onCollision(engine::world::Component& other) {
  // The circle stays for the last 550 ms, so the flag keeps a player who lingers from being hurt
  // again. Touches by anything else return before the flag is set and do not use up the hit.
  if (hasHit_ || !dynamic_cast<PlayerComponent*>(&other)) return;
  hasHit_ = true;
  gameMachineOf(*this).add(GameEvent::damage(explosionDamage));
}

}  // namespace orvanta
