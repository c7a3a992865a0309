// The game's process-wide services, where every screen finds them: the save slots, handed
// in as the one existing SaveRepo, and the GlobalMachine, made from those slots the first
// time a screen asks for it. The slots are the outer scope because the machine's maker
// needs them. Both live as long as the scope, and the scope as long as the game.
#pragma once

#include <memory>

#include "core/global_machine.h"
#include "core/save_slots.h"

namespace orvanta {

class AppScope {
 public:
  // `saveRepo` outlives the scope.
  explicit AppScope(SaveSlots& saveRepo) : saveRepo_(saveRepo) {}

  SaveSlots& saveRepo() { return saveRepo_; }
  GlobalMachine& globalMachine();

 private:
  SaveSlots& saveRepo_;
  std::unique_ptr<GlobalMachine> globalMachine_;
};

}  // namespace orvanta
