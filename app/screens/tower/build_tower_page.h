// BuildTowerPage: the construction screen between two days. The player drags blocks of
// his stock onto the tower, where a green and red preview shows where each would come to
// rest and which of its cells may be placed; releasing over the tower drops it, the
// rotate button turns every block, and the exit button ends the day after asking. When
// the five columns reach six layers, stars burst over the tower and, two seconds later,
// the victory dialog leads to the ending; from then on the exit asks nothing, so the
// victory cannot be lost. A tower found finished when the page opens (the window was
// closed before the victory was taken) is celebrated at once.
//
// Portrait: the tower area, the ground strip and the stock in a scrolling row with the
// rotate button. Landscape: the tower area over the ground strip on the left, the stock
// in a 150-wide scrolling column with the rotate button on the right. The exit button
// sits in the top-left corner over both.
//
// The page owns a TowerMachine made from the record when the page is made. When the page
// goes (it is hidden or destroyed) the machine is closed, which hands the stock and the
// tower back to the global machine; the stage change that took the page away has been
// sent before that.
#pragma once

#include <memory>

#include "core/global_machine.h"
#include "engine/runtime/timers.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll.h"
#include "screens/tower/star_burst.h"
#include "screens/tower/tower_area.h"
#include "screens/tower/tower_tutorial_dialog.h"
#include "tower/tower_machine.h"

namespace orvanta {

class BuildTowerPage final : public engine::ui::Screen {
 public:
  static constexpr int tutorialAfterMs = 200;
  static constexpr int victoryAfterMs = 2000;
  // The stock in portrait: a row of options 100 across in their frames.
  static constexpr float stockRowHeight = 140;
  // The stock in landscape: a column this wide.
  static constexpr float stockColumnWidth = 150;

  // `machine` holds a game record and outlives the page.
  explicit BuildTowerPage(GlobalMachine& machine);
  ~BuildTowerPage() override;

  engine::ui::ViewPtr build() override;
  void shown() override;
  void hidden() override;

  TowerMachine& towerMachine() { return *tower_; }
  // The stars are in the air (or still being thrown).
  bool celebrating() const { return burst_.running(); }
  const StarBurst& burst() const { return burst_; }

 private:
  engine::ui::ViewPtr portrait(engine::Size room);
  engine::ui::ViewPtr landscape(engine::Size room);
  engine::ui::ViewPtr towerArea(TowerArea area);
  engine::ui::ViewPtr celebration();
  std::vector<engine::ui::ViewPtr> blockOptions(float screenHeight);
  engine::ui::ViewPtr rotateButton();
  void askToExit();
  void openTutorial();
  void celebrate();
  // Everything the page started ends with it; the tower goes back to the global machine.
  void end();

  GlobalMachine& global_;
  std::unique_ptr<TowerMachine> tower_;
  engine::Subscription finishWatch_;
  bool finished_ = false;
  StarBurst burst_;
  engine::TimePoint burstClock_{};
  engine::Timer tutorialTimer_, victoryTimer_, burstTimer_;
  std::unique_ptr<TowerTutorialDialog> tutorial_;
  engine::ui::DialogHandle tutorialDialog_, exitDialog_, victoryDialog_;
  std::shared_ptr<engine::ui::ScrollState> stockScroll_ = std::make_shared<engine::ui::ScrollState>();
};

}  // namespace orvanta
