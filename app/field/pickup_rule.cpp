#include "field/pickup_rule.h"

#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"

namespace orvanta {

PlayerComponent* PickupRule::player(engine::world::Component& other) { return dynamic_cast<PlayerComponent*>(&other); }

bool PickupRule::attempt(engine::world::Component& pickup, const PickableItem& item) {
  // Busy from here on: a block's other cells, and the frames until the pickup is gone,
  // must not try again.
  busy_ = true;
  auto reason = gameMachineOf(pickup).shouldPick(item);
  if (!reason) return true;
  OrvantaGame& game = fieldOf(pickup);
  game.addOverlay(*reason);
  retry_ = game.afterRealTime(retryAfter, [this] { busy_ = false; });
  return false;
}

}  // namespace orvanta
