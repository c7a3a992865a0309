/*
 * Shows one tutorial page at a time above a single button, with page_ as the only state that
 * changes. content() picks the page and build() wraps it in the panel. A press on "Next" raises
 * page_ and calls changed_, whose owner must call build() again for the new page to appear.
 */
#include "screens/tower/tower_tutorial_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "screens/common/building_block_widget.h"
#include "screens/tower/tower_buttons.h"

namespace orvanta {

using namespace engine::ui;

namespace {
constexpr float kHeight = 300;
constexpr float kMaxWidth = 400;
const engine::Color kPanel = engine::Color::rgb(0x5D4037);
}  // namespace

TowerTutorialDialog::TowerTutorialDialog(GlobalMachine& machine, std::function<void()> close, std::function<void()> changed)
    : machine_(machine), close_(std::move(close)), changed_(std::move(changed)) {}

ViewPtr TowerTutorialDialog::content() const {
  switch (page_) {
    case 0:
      return column({text("It is time to build the tower by the blocks you collected.", {.size = 16, .align = engine::TextAlign::center}),
                     row({sized(80, 80, BuildingBlockWidget{0, 0}.build()), sized(80, 80, BuildingBlockWidget{2, 0}.build())})},
                    {.gap = 16});
    case 1:
      return column({text("The zone to put the tower is indicated by the green rectangle. You have to fill the tower to have at "
                          "least 6 layers.",
                          {.size = 16, .align = engine::TextAlign::center}),
                     image("assets/images/sixlayer.png", {.height = 100})},
                    {.gap = 16});
    case 2:
      return column({text("Drag the block to place the blocks. No block can be hanging in the air. The green block is valid and red "
                          "block is in invalid block. Release the block to confirm the placement. ",
                          {.size = 14, .align = engine::TextAlign::center}),
                     image("assets/images/towerdemo.png", {.height = 100})},
                    {.gap = 12});
    // Takes the last page, and would also take a page_ beyond it.
    default:
      // The empty callback gives a picture of the button that does nothing when pressed.
      return column({text("Press the rotate button to rotate the orientation of the block.", {.size = 16, .align = engine::TextAlign::center}),
                     towerButton(TowerIcon::rotateLeft, rotateButtonName, {})},
                    {.gap = 16});
  }
}

ViewPtr TowerTutorialDialog::build() {
  const bool last = page_ == pageCount - 1;
  // The handler keeps this, so the dialog must outlive the view it built. It also keeps last as it
  // was at build time, so the button turns into "OK" only through a rebuild.
  auto action = button(ButtonKind::text, last ? "OK" : "Next", [this, last] {
    if (!last) {
      page_ += 1;
      changed_();
      return;
    }
    // The hint is recorded before close_, after which the handler touches no member, so close_ may
    // drop the dialog.
    machine_.add(GlobalEvent::finishTutorial(GameStage::tower));
    close_();
  });
  auto panel = decorated({.color = kPanel, .radius = 24},
                         padding(Insets::all(20), column({expanded(center(content())), action}, {.fill = true})));
  // Equal least and greatest heights keep the panel at 300 on each page, so it doesn't jump as the
  // pages turn.
  return constrained({0, kMaxWidth, kHeight, kHeight}, panel);
}

}  // namespace orvanta
