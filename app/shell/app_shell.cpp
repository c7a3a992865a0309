#include "shell/app_shell.h"

#include "shell/main_page.h"
#include "shell/theme.h"

namespace orvanta {

AppShell::AppShell(engine::Loop& loop, std::unique_ptr<SaveRepo> repo, engine::AudioPlayer* audio)
    : saveRepo_(std::move(repo)), music_(audio), scope_(*saveRepo_, music_), ui_(loop) {
  applyTheme(appTheme(), loop);
  ui_.show(std::make_unique<MainPage>(scope_));
}

}  // namespace orvanta
