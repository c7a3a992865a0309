#include "screens/field/paused_veil.h"

#include <cmath>
#include <string>

#include "engine/ui/focus.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "screens/common/full_screen_button.h"
#include "screens/field/field_pause.h"

namespace orvanta {

using namespace engine::ui;

namespace {

std::string percent(double volume) { return std::to_string(int(std::lround(volume * 100))) + "%"; }

// "Music  -  70%  +": the level's name, a step down, where it is, a step up.
ViewPtr levelRow(const std::string& name, double volume, std::function<void(double)> set) {
  constexpr double step = PlayerPreferences::volumeStep;
  return row({sized(90, std::nullopt, engine::ui::text(name, {.size = 16})),
              button(ButtonKind::outlined, "-", [set, volume] { set(volume - step); }),
              sized(64, std::nullopt, engine::ui::text(percent(volume), {.size = 16, .align = engine::TextAlign::center})),
              button(ButtonKind::outlined, "+", [set, volume] { set(volume + step); })},
             {.gap = 8});
}

}  // namespace

PausedVeil::PausedVeil(FieldScreen& screen) : screen_(screen) {
  // The levels may change by key (M) as well as by the veil's buttons.
  if (screen_.preferences) levels_ = screen_.preferences->onChange([this] { screen_.ui.markNeedsBuild(); });
}

void PausedVeil::resume() {
  if (screen_.pause) screen_.pause->lift();
}

ViewPtr PausedVeil::build() {
  std::vector<ViewPtr> body{engine::ui::text("Paused", {.size = 28})};
  if (PlayerPreferences* preferences = screen_.preferences) {
    const PlayerSettings& s = preferences->settings();
    body.push_back(levelRow("Music", s.musicVolume, [preferences](double v) { preferences->setMusicVolume(v); }));
    body.push_back(levelRow("Effects", s.effectsVolume, [preferences](double v) { preferences->setEffectsVolume(v); }));
    body.push_back(button(ButtonKind::outlined, s.muted ? "Sound on" : "Mute", [preferences] { preferences->toggleMute(); }));
  }
  if (ViewPtr fullScreen = fullScreenButton()) body.push_back(std::move(fullScreen));
  // The focus starts on "Resume": a player back at the keyboard presses Space to go on.
  body.push_back(focusFirst(goesBack(button(ButtonKind::raised, "Resume", [this] { resume(); }))));
  auto panel = decorated({.color = engine::Color::rgb(0x5D4037), .radius = 24},
                         padding(Insets::all(24), column(std::move(body), {.gap = 16})));
  // The panel keeps its own taps; a tap anywhere else on the veil resumes.
  return backdrop(decorated({.color = engine::Color{0, 0, 0, 140}}, center(backdrop(panel, [] {}))),
                  [this] { resume(); });
}

}  // namespace orvanta
