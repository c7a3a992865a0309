// GameMachine: the player's state machine for one field day.
//
// It starts from the state the field screen builds from the game record and lives as long
// as that screen. Keyboard and drag send `move`, the player component reports its position,
// threats send `damage`, pickups ask `shouldPick` and then send `pick`, and the bag sends
// `drop`. Every handled event publishes one new state unless nothing changed.
#pragma once

#include <optional>
#include <string>

#include "engine/state/state_machine.h"
#include "field/game_event.h"
#include "field/game_state.h"

namespace orvanta {

class GameMachine : public engine::StateMachine<GameState, GameEvent> {
 public:
  // Share of the damage that goes through while the Jacket is owned.
  static constexpr double jacketDamageFactor = 0.7;

  // Starts from `initial`; with the Basket owned the load limit is 70 from the start.
  explicit GameMachine(GameState initial);

  // Why `item` cannot go into the bag: "Overitem" when all 30 slots are taken, else
  // "Overload" when it would take the load past the limit (reaching it exactly is fine);
  // none when it may be picked.
  std::optional<std::string> shouldPick(const PickableItem& item) const;

 protected:
  void handle(const GameEvent& event) override;
};

}  // namespace orvanta
