/*
 * Puts the game title above a two-entry menu and pins the version to a corner; each button only
 * runs the callback handed to the constructor, so the page itself knows nothing of what comes
 * next.
 */
#include "screens/story/cover_main_page.h"

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "orvanta_version.h"

namespace orvanta {

using namespace engine::ui;

// Both fades start here and not in build(), so a rebuild carries on with the running animation
// instead of starting it again.
CoverMainPage::CoverMainPage(Ui& ui, std::function<void()> newGame, std::function<void()> loadGame)
    : newGame_(std::move(newGame)),
      loadGame_(std::move(loadGame)),
      newGameFade_(fadeIn(ui)),
      loadGameFade_(fadeIn(ui)) {}

ViewPtr CoverMainPage::build() {
  const ButtonStyle menu{.fontSize = 36};
  // The two expanded halves share the height equally, which keeps the title above the middle and
  // the menu below it.
  auto menuColumn = column(
      {
          expanded(center(text("Orvanta", {.family = "Destroy", .size = 64}))),
          expanded(center(column({
              fade(newGameFade_, button(ButtonKind::text, "New Game", newGame_, menu)),
              sized(std::nullopt, 24),
              fade(loadGameFade_, button(ButtonKind::text, "Load Game", loadGame_, menu)),
          }))),
      },
      {.cross = CrossAxis::stretch, .fill = true});
  // The version a player names when something goes wrong: small, in a corner, out of the way.
  auto version = align(Alignment::bottomRight(),
                       padding(Insets::all(8), text("v" ORVANTA_VERSION, {.size = 14, .color = engine::Color::argb(0x99ffffff)})));
  return stack({std::move(menuColumn), std::move(version)}, Alignment::topLeft(), true);
}

}  // namespace orvanta
