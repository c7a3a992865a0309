/*
 * Builds the gate, places it below the player and, when the player touches it, pushes him back and
 * raises the leave question. The hitbox is added apart from the picture, so the gate still has one
 * when the image does not load.
 */
#include "field/portal_component.h"

#include <numbers>

#include "engine/world/hitbox.h"
#include "engine/world/world.h"
#include "field/dead_listener.h"
#include "field/game_provider.h"
#include "field/indicator_component.h"
#include "field/indicator_geometry.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"
#include "field/sizes.h"

namespace orvanta {

void PortalComponent::onLoad() {
  const SizeTable& sizes = cVectors();
  double r = sizes.vratio();
  Vec2 side = sizes.v256();
  // Set before the hitbox, which is centred on it.
  size = {float(side.x), float(side.y)};
  auto hitbox = std::make_unique<engine::world::ShapeHitbox>(
      engine::world::HitboxShape::rectangle, engine::Size{float(64 * r), float(160 * r)},
      engine::world::CollisionType::active);
  hitbox->anchor = engine::world::Anchor::center();
  hitbox->position = {size.width / 2, size.height / 2};
  add(std::move(hitbox));
  if (auto image = world()->images().load(sheetAsset, engine::Smoothing::nearest)) {
    setSheet(std::make_shared<engine::world::SpriteSheet>(image.value(), engine::Size{64, 64}));
    setAnimation({0, 8, 0.1, true});
  }
  // A quarter turn anticlockwise: the gate lies across the way, 160 r wide and 64 r high.
  angle = float(-std::numbers::pi / 2);
  anchor = engine::world::Anchor::center();
}

void PortalComponent::onMount() {
  // Read once on mounting, so the gate stays put while the player walks: a start at (1575, 2900)
  // gives (1575, 3080).
  position = toPoint(gameMachineOf(*this).state().position + Vec2{0, belowStart});
}

void PortalComponent::onCollision(engine::world::Component& other) {
  auto* player = dynamic_cast<PlayerComponent*>(&other);
  OrvantaGame& game = fieldOf(*this);
  // A dead man is not shown the way home.
  if (!player || game.hasOverlay(DeadListener::deadOverlay)) return;
  // Walking down, (0, 1), gives a shove of (0, -5). A standing player has a zero direction and is
  // not moved, so he is still inside when play resumes.
  player->moveBy(player->direction() * -pushBack);
  game.addOverlay(leaveOverlay);
}

bool PortalComponent::isActive() const {
  engine::Size v = world()->viewport();
  return onScreen(toVec2(position), toVec2(world()->camera().centre()), {v.width, v.height});
}

std::unique_ptr<engine::world::Component> PortalComponent::indicatorSprite() const {
  return indicatorPicture(world()->images(), sheetAsset, 64);
}

Vec2 PortalComponent::indicatorPosition() const { return toVec2(position); }

}  // namespace orvanta
