/*
 * Builds the closing message, whose button moves the game to its ending stage.
 */
#include "screens/tower/victory_dialog.h"

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace orvanta {

using namespace engine::ui;

ViewPtr VictoryDialog::build() const {
  // The handler takes the machine's address and a copy of close, not this, so the view may outlive
  // the VictoryDialog that built it; the machine must still outlive the view.
  auto reward = button(ButtonKind::raised, "Get your reward", [machine = &machine, close = close] {
    machine->add(GlobalEvent::changeStage(GameStage::ending));
    close();
  });
  auto body = column(
      {
          text("Congratulation!", {.size = 24, .bold = true}),
          text("You have built the tower", {.size = 16}),
          text("The biggest achievement in your life.", {.size = 16, .align = engine::TextAlign::center}),
          sized(std::nullopt, 8),
          reward,
      },
      {.gap = 12});
  return constrained({280, 480, 0, kInfinity},
                     decorated({.color = engine::Color::rgb(0x303030), .radius = 16}, padding(Insets::all(24), body)));
}

}  // namespace orvanta
