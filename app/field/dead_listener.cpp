/*
 * Subscribes to the game's states while mounted; on health below 0 it pauses the field, then swaps
 * the leave question for the death screen.
 */
#include "field/dead_listener.h"

#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/portal_component.h"

namespace orvanta {

void DeadListener::onMount() {
  states_ = gameMachineOf(*this).subscribe([this](const GameState& state) {
    if (state.health >= 0) return;
    OrvantaGame& game = fieldOf(*this);
    game.pause();
    game.removeOverlay(PortalComponent::leaveOverlay);
    game.addOverlay(deadOverlay);
  });
}

void DeadListener::onRemove() { states_.cancel(); }

}  // namespace orvanta
