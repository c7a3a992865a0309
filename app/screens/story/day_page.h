// DayPage: the title card before each trip to the field. The darkened sky shows alone
// for a second, then "Day <n>" of the current game; 2.5 s after the screen is shown it
// sends GlobalEvent.changeStage(field), whatever the player does. It has no controls.
#pragma once

#include "core/global_machine.h"
#include "engine/runtime/timers.h"
#include "engine/ui/screen.h"

namespace orvanta {

class DayPage final : public engine::ui::Screen {
 public:
  static constexpr int titleAfterMs = 1000;
  static constexpr int fieldAfterMs = 2500;

  // `machine` must outlive the screen.
  explicit DayPage(GlobalMachine& machine);
  ~DayPage() override;

  engine::ui::ViewPtr build() override;
  void shown() override;
  void hidden() override;

 private:
  GlobalMachine& machine_;
  bool title_ = false;
  engine::Timer showTitle_, toField_;
};

}  // namespace orvanta
