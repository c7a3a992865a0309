// TowerTutorialDialog: four pages on how to build, shown over the construction screen on
// a player's first visits. "Next" turns the page; "OK" on the last one records the hint
// (finishTutorial(tower)) and closes it, so it is not shown again. Closing it any other
// way records nothing.
#pragma once

#include <functional>

#include "core/global_machine.h"
#include "engine/ui/view.h"

namespace orvanta {

class TowerTutorialDialog {
 public:
  static constexpr int pageCount = 4;

  // `close` takes the dialog down; `changed` asks for it to be built again.
  TowerTutorialDialog(GlobalMachine& machine, std::function<void()> close, std::function<void()> changed);

  engine::ui::ViewPtr build();
  int page() const { return page_; }

 private:
  engine::ui::ViewPtr content() const;

  GlobalMachine& machine_;
  std::function<void()> close_;
  std::function<void()> changed_;
  int page_ = 0;
};

}  // namespace orvanta
