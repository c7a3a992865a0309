// GlobalMachine: the one owner of the game's progress.
//
// Screens send GlobalEvent values; the machine works out the next stage and record,
// publishes them, and after the events that end a phase of play writes the record to
// its save slot. Which events save:
//   changeStage to tower, shop, ending or day; dayPass; setSavePosition; purchase;
//   updateTower (so the blocks placed during a tower visit are never lost when the
//   player closes the game after ending the day).
// A save is made even when the event left the state as it was.
//
// Events that change the record do nothing when no game is loaded: no screen sends them
// then, and there would be nothing to change.
#pragma once

#include "engine/state/state_machine.h"
#include "global_event.h"
#include "global_state.h"
#include "save_slots.h"

namespace orvanta {

class GlobalMachine : public engine::StateMachine<GlobalState, GlobalEvent> {
 public:
  // `repository` must outlive the machine.
  explicit GlobalMachine(SaveSlots& repository);

  // Writes the current record to the slot its savePosition names; started, not awaited.
  // Without a record, or a record without a slot, there is nowhere to write and nothing
  // happens.
  void saveGame();

 protected:
  void handle(const GlobalEvent& event) override;

 private:
  struct Handlers;

  SaveSlots& repository_;
};

}  // namespace orvanta
