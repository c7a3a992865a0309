/*
 * Finds the field a component belongs to and returns its machine.
 */
#include "field/game_provider.h"

#include "field/orvanta_game.h"

namespace orvanta {

GameMachine& gameMachineOf(const engine::world::Component& component) { return fieldOf(component).gameMachine; }

}  // namespace orvanta
