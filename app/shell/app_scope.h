// The game's process-wide services, where every screen finds them: the save repository,
// handed in as the one existing SaveRepo, the field music, and the GlobalMachine, made
// from the repository the first time a screen asks for it. The repository is the outer
// scope because the machine's maker needs it. All live as long as the scope, and the
// scope as long as the game.
#pragma once

#include <memory>

#include "core/global_machine.h"
#include "field/field_music.h"
#include "store/save_repo.h"

namespace orvanta {

class AppScope {
 public:
  // `saveRepo` and `music` outlive the scope.
  AppScope(SaveRepo& saveRepo, FieldMusic& music) : saveRepo_(saveRepo), music_(music) {}

  SaveRepo& saveRepo() { return saveRepo_; }
  FieldMusic& fieldMusic() { return music_; }
  GlobalMachine& globalMachine();

 private:
  SaveRepo& saveRepo_;
  FieldMusic& music_;
  std::unique_ptr<GlobalMachine> globalMachine_;
};

}  // namespace orvanta
