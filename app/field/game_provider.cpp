/*
 * Finds a component's GameMachine by climbing its parents to the nearest provider, so the
 * component must already be attached under one.
 */
#include "field/game_provider.h"

#include <stdexcept>

namespace orvanta {

GameMachine& gameMachineOf(const engine::world::Component& component) {
  for (const auto* c = component.parent(); c; c = c->parent()) {
    if (const auto* provider = dynamic_cast<const GameProvider*>(c)) return provider->gameMachine;
  }
  throw std::logic_error("a field component outside the game provider");
}

}  // namespace orvanta
