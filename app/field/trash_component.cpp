/*
 * Lays a randomly chosen piece of trash on the field and turns the player's touch into a pickup
 * attempt. Loading picks the catalogue entry behind size, picture and item. A collision draws an
 * item from that entry, and an accepted one goes to the game machine before the piece leaves.
 */
#include "field/trash_component.h"

#include <numbers>

#include "engine/world/hitbox.h"
#include "engine/world/shapes.h"
#include "engine/world/sprite.h"
#include "engine/world/world.h"
#include "field/field_random.h"
#include "field/game_provider.h"
#include "field/orvanta_game.h"

namespace orvanta {

void TrashComponent::onMount() { fieldOf(*this).roster().trash.join(*this); }

void TrashComponent::onRemove() {
  rule_.cancel();
  fieldOf(*this).roster().trash.leave(*this);
}

void TrashComponent::onLoad() {
  std::mt19937& random = fieldOf(*this).random();
  const auto& catalogue = availableTrashs();
  trash_ = &catalogue[std::size_t(uniformIndex(random, int(catalogue.size())))];
  size = {float(trash_->size.x), float(trash_->size.y)};
  add(std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::rectangle, size,
                                                   engine::world::CollisionType::active));
  // Turned about its top-left corner, where it lies.
  angle = float(2 * std::numbers::pi * uniform(random));
  auto spot = std::make_unique<engine::world::CircleComponent>(size.width / 2, spotColor);
  spot->position = {size.width / 2, size.height / 2};
  spot->priority = -1;
  add(std::move(spot));
  auto image = world()->images().load("assets/images/" + trash_->name + ".png", engine::Smoothing::nearest);
  // Without a readable picture the piece still has its hitbox and spot, so it can be picked up.
  if (image) {
    auto sprite = std::make_unique<engine::world::SpriteComponent>(image.value(), engine::Rect{0, 0, 32, 32});
    sprite->size = size;
    add(std::move(sprite));
  }
  position = toPoint(spawnPosition_);
}

void TrashComponent::onCollision(engine::world::Component& other) {
  // Testing for busy before drawing keeps repeated contacts from using up the field's random
  // numbers.
  if (!PickupRule::player(other) || rule_.isBusy()) return;
  // A bag of trash weighs and prices anew at every attempt.
  PickableItem item = trash_->item(fieldOf(*this).random());
  if (!rule_.attempt(*this, item)) return;
  // Sends the very item the rule judged; a second draw could give a bag another weight.
  gameMachineOf(*this).add(GameEvent::pick(item));
  removeFromParent();
}

}  // namespace orvanta
