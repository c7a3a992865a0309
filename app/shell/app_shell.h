// The running game: the save repository, the player's preferences, the scope the screens
// find their services in, the reward server's client made from the reward settings, the
// recorder of the last field day (kept beside the settings), and the view toolkit's root
// showing MainPage with the game's theme. Made once by the entry point; it lives until the
// game ends.
#pragma once

#include <filesystem>
#include <memory>

#include "shell/app_scope.h"
#include "shell/audio_music.h"
#include "shell/day_recorder.h"
#include "core/reward_settings.h"
#include "engine/runtime/http_client.h"
#include "engine/ui/ui.h"
#include "store/save_repo.h"

namespace orvanta {

class AppShell {
 public:
  // `repo` may still be opening its box; `audio` (null without a sound device) and
  // `launcher` (null without a browser plugin) outlive the shell. The player's settings
  // are kept in `settingsFile` (none: not kept).
  AppShell(engine::Loop& loop, std::unique_ptr<SaveRepo> repo, engine::AudioPlayer* audio,
           engine::UrlLauncher* launcher, const RewardSettings& reward, const std::filesystem::path& settingsFile);

  engine::ui::Ui& ui() { return ui_; }
  AppScope& scope() { return scope_; }

 private:
  std::unique_ptr<SaveRepo> saveRepo_;
  PlayerPreferences preferences_;
  AudioMusic music_;
  engine::HttpClient http_;
  RewardLink reward_;
  AppScope scope_;
  DayRecorder dayRecorder_;
  engine::ui::Ui ui_;
};

}  // namespace orvanta
