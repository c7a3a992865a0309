/*
 * Wires the running game together. Each member is built from ones declared before it in the class,
 * so that order must hold: the scope borrows the repository, music, reward link and preferences,
 * and the recorder needs the scope's machine.
 */
#include "shell/app_shell.h"

#include <iostream>

#include "shell/main_page.h"
#include "shell/theme.h"

namespace orvanta {

// An empty settings path is passed on as it is, since adding the file name would turn it into a
// real path.
AppShell::AppShell(engine::Loop& loop, std::unique_ptr<SaveRepo> repo, engine::AudioPlayer* audio,
                   engine::UrlLauncher* launcher, const RewardSettings& reward,
                   const std::filesystem::path& settingsFile)
    : saveRepo_(std::move(repo)),
      preferences_(loop, audio, platformFileSystem(), settingsFile, std::cerr),
      music_(audio),
      http_(loop.timers(), loop, engine::HttpOptions{.caFile = reward.caFile}),
      reward_{http_, reward.address, launcher, std::cout},
      scope_(*saveRepo_, music_, audio, &reward_, &preferences_),
      dayRecorder_(loop, scope_.globalMachine(), platformFileSystem(),
                   settingsFile.empty() ? settingsFile : settingsFile.parent_path() / FieldDayReplay::fileName, std::cerr),
      ui_(loop) {
  applyTheme(appTheme(), loop);
  ui_.show(std::make_unique<MainPage>(scope_));
}

}  // namespace orvanta
