/*
 * Shows a timed title card and then moves the game on. shown() starts two timers side by side: the
 * first lets build() lay the day's title over the darkened picture, the second sends the stage
 * change. Both callbacks use this, so hidden() and the destructor cancel them.
 */
#include "screens/story/day_page.h"

#include <string>

#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

DayPage::DayPage(GlobalMachine& machine) : machine_(machine) { watch(machine_); }

DayPage::~DayPage() { hidden(); }

// The screen is shown as soon as the router makes it, so the timers count from here.
void DayPage::shown() {
  auto& timers = ui().loop().timers();
  showTitle_ = timers.after(engine::milliseconds(titleAfterMs), [this] {
    title_ = true;
    markNeedsBuild();
  });
  // Counted from the same moment as the title's timer, not from its end, so the title is up for
  // 2500 - 1000 = 1500 ms.
  toField_ = timers.after(engine::milliseconds(fieldAfterMs),
                          [this] { machine_.add(GlobalEvent::changeStage(GameStage::field)); });
}

void DayPage::hidden() {
  showTitle_.cancel();
  toField_.cancel();
}

ViewPtr DayPage::build() {
  std::vector<ViewPtr> layers{image("assets/images/grey_sky.jpg",
                                    {.fit = Fit::cover,
                                     .tint = engine::Tint{.color = engine::colors::black,
                                                          .opacity = 0.54f,
                                                          .mode = engine::TintMode::darken}})};
  const auto& game = machine_.state().gameContent;
  // Without a current game there is no day to name, and the picture stays alone.
  if (title_ && game) {
    layers.push_back(center(text("Day " + std::to_string(game->day), {.family = "Destroy", .size = 52})));
  }
  return stack(std::move(layers), Alignment::topLeft(), true);
}

}  // namespace orvanta
