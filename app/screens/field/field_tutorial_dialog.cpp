/*
 * Runs a paged dialog over the field: the constructor arms a timer that pauses the game, next()
 * turns the page and asks for a rebuild, and finish() lifts the pause, removes the overlay and
 * reports the tutorial as done. build() makes the view anew from page_, which picks the text, the
 * picture and whether the one button calls next() or finish().
 */
#include "screens/field/field_tutorial_dialog.h"

#include <array>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "screens/common/building_block_widget.h"

namespace orvanta {

using namespace engine::ui;

namespace {

// Indexed by page_, from 0. The size is tied to pageCount: a text too many does not compile, but
// one too few would leave a null pointer for build() to show.
constexpr std::array<const char*, FieldTutorialDialog::pageCount> pageTexts{
    "Welecome to garbage mountain. Your primary goal is to find the buidling block place in the mountain. You can "
    "drag the monitor or use keyboard to control the character movement.",
    "You have so many threat around you. Stay away from them. They will decrease your health when you touch them.",
    "There is some good stuff on the ground that you can collect to sell for your family expense or buying "
    "something. However, the more thing you carried, the slower you move",
    "Go back to the portal when you finish.",
};

ViewPtr picture(const char* name) { return image(name, {.height = 50}); }

// The picture under each page's text, if it has one.
ViewPtr pagePicture(int page) {
  switch (page) {
    case 0:
      return row({sized(80, 80, BuildingBlockWidget{0, 0}.build()), sized(80, 80, BuildingBlockWidget{2, 0}.build())},
                 {.gap = 8});
    case 1:
      return row({picture("assets/images/zombie_image.png"), picture("assets/images/ghost.png"),
                  picture("assets/images/mosquite_image.png")},
                 {.gap = 16});
    case 3: return picture("assets/images/portal_image.png");
    // The third page, number 2, has no picture; build() then leaves out the gap above it too.
    default: return nullptr;
  }
}

}  // namespace

FieldTutorialDialog::FieldTutorialDialog(FieldScreen& screen) : screen_(screen) {
  // Real time: the tutorial stops the world, so the world's own clock cannot wake it.
  pause_ = screen_.ui.loop().timers().after(engine::milliseconds(pauseAfterMs), [this] { screen_.game.pause(); });
}

// The timer's callback holds this, so it must not fire once the dialog is gone.
FieldTutorialDialog::~FieldTutorialDialog() { pause_.cancel(); }

void FieldTutorialDialog::next() {
  // Stops at page 3 of 0 to 3; one step more would read past the end of pageTexts.
  if (page_ + 1 >= pageCount) return;
  ++page_;
  screen_.ui.markNeedsBuild();
}

void FieldTutorialDialog::finish() {
  // A second "OK" before the overlay is gone must not resume a world that something else has
  // paused since.
  if (finished_) return;
  finished_ = true;
  // Someone who taps through all the pages within 200 ms gets here before the timer fires; left
  // running, it would pause the world with no tutorial left to resume it.
  pause_.cancel();
  screen_.game.resume();
  screen_.game.removeOverlay("Tutorial");
  screen_.global.add(GlobalEvent::finishTutorial(GameStage::field));
}

ViewPtr FieldTutorialDialog::build() {
  std::vector<ViewPtr> body{engine::ui::text(pageTexts[page_], {.size = 16, .align = engine::TextAlign::center})};
  if (auto shown = pagePicture(page_)) {
    body.push_back(sized(std::nullopt, 16));
    body.push_back(shown);
  }
  const bool last = page_ == pageCount - 1;
  // last is captured by value, so a button does what its label says even after page_ has moved on.
  // A double tap on the "Next" of page 2 reaches page 3, and the second tap ends at the guard in
  // next() instead of finishing.
  auto action = button(ButtonKind::text, last ? "OK" : "Next", [this, last] { last ? finish() : next(); });
  auto panel = decorated(
      {.color = engine::Color::rgb(0x5D4037), .radius = 24},
      padding(Insets::all(24), column({expanded(center(column(std::move(body)))), align(Alignment::bottomRight(), action)},
                                      {.cross = CrossAxis::stretch, .fill = true})));
  // The height is fixed at 300 and the text takes what the button leaves, so the button keeps its
  // place from page to page.
  return barrier(center(padding(Insets::symmetric(16, 0), constrained({0, 400, 300, 300}, panel))));
}

}  // namespace orvanta
