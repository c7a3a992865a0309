/*
 * Flies a swarm as one moving box. The group loads its mosquitoes as children, so only the group
 * is moved and turned, while each mosquito keeps its own offset. Mounting and removal keep the
 * field's roster in step, and a mosquito that touches the player sends a damage event to the day's
 * GameMachine.
 */
#include "field/mosquito_group_component.h"

#include "engine/world/hitbox.h"
#include "engine/world/world.h"
#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"
#include "field/sizes.h"

namespace orvanta {

namespace {
// Beyond this share of the screen from the camera centre a swarm is gone.
constexpr double removalDistance = 2.0 / 3.0;
// Checked on every this many-th frame.
constexpr int removalFrames = 20;
}  // namespace

MosquitoGroupComponent::MosquitoGroupComponent(SwarmFlight flight, std::vector<Vec2> offsets)
    : startPosition_(flight.startPosition), velocity_(flight.velocity), offsets_(std::move(offsets)) {}

void MosquitoGroupComponent::onLoad() {
  size = {side, side};
  // The component tree owns the mosquitoes; the list holds plain pointers that are good only while
  // the children live.
  for (Vec2 offset : offsets_) mosquitoes_.push_back(&add(std::make_unique<MosquitoComponent>(offset)));
  position = toPoint(startPosition_);
  angle = float(headingAngle(velocity_));
  fieldOf(*this).audio().playEffect(soundAsset, soundVolume);
}

void MosquitoGroupComponent::onMount() { fieldOf(*this).roster().swarms.join(*this); }
void MosquitoGroupComponent::onRemove() { fieldOf(*this).roster().swarms.leave(*this); }

void MosquitoGroupComponent::update(double dt) {
  // With a vratio of 0.75 and a dt of 0.02, a velocity of 100 moves the swarm 1.5 units.
  position = toPoint(toVec2(position) + velocity_ * (dt * cVectors().vratio()));
  if (++frameCounter_ % removalFrames != 0) return;
  engine::Size v = world()->viewport();
  if (beyondScreen(toVec2(position), {toVec2(world()->camera().centre()), {v.width, v.height}}, removalDistance)) {
    removeFromParent();
  }
}

void MosquitoComponent::onLoad() {
  position = toPoint(offset_);
  Vec2 v64 = cVectors().v64();
  size = {float(v64.x), float(v64.y)};
  add(std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::rectangle, size,
                                                   engine::world::CollisionType::active));
  auto image = world()->images().load(sheetAsset, engine::Smoothing::nearest);
  // If the picture fails to load no sheet is set, but the hitbox is already in place.
  if (image) setSheet(std::make_shared<engine::world::SpriteSheet>(image.value(), engine::Size{cellPixels, cellPixels}));
  setAnimation(flyAnimation);
}

void MosquitoComponent::onCollision(engine::world::Component& other) {
  // Checked before the damage is sent, so lasting or repeated contact costs the player one sting.
  if (hasStung_ || !dynamic_cast<PlayerComponent*>(&other)) return;
  hasStung_ = true;
  gameMachineOf(*this).add(GameEvent::damage(mosquitoDamage));
}

}  // namespace orvanta
