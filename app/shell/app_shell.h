// The running game: the save repository, the scope the screens find their services in,
// and the view toolkit's root showing MainPage with the game's theme. Made once by the
// entry point; it lives until the game ends.
#pragma once

#include <memory>

#include "shell/app_scope.h"
#include "shell/audio_music.h"
#include "engine/ui/ui.h"
#include "store/save_repo.h"

namespace orvanta {

class AppShell {
 public:
  // `repo` may still be opening its box; `audio` may be null (no sound device) and
  // outlives the shell.
  AppShell(engine::Loop& loop, std::unique_ptr<SaveRepo> repo, engine::AudioPlayer* audio);

  engine::ui::Ui& ui() { return ui_; }
  AppScope& scope() { return scope_; }

 private:
  std::unique_ptr<SaveRepo> saveRepo_;
  AudioMusic music_;
  AppScope scope_;
  engine::ui::Ui ui_;
};

}  // namespace orvanta
