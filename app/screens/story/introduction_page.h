// IntroductionPage: the opening story, nineteen lines between the jobless man, his wife
// and the rich man, over the picture of their home. A tap anywhere shows the next line;
// the tap on the last line sends GlobalEvent.changeStage(day), once. The story always
// starts from its first line, also for a game loaded at this stage.
#pragma once

#include <array>
#include <string_view>

#include "core/global_machine.h"
#include "engine/ui/screen.h"

namespace orvanta {

class IntroductionPage final : public engine::ui::Screen {
 public:
  struct Line {
    std::string_view speaker;  // also names the portrait: "assets/images/<speaker>.png"
    std::string_view text;
  };
  static const std::array<Line, 19> dialogue;

  // `machine` must outlive the screen.
  explicit IntroductionPage(GlobalMachine& machine) : machine_(machine) {}
  engine::ui::ViewPtr build() override;

  int index() const { return index_; }

 private:
  void tapped();

  GlobalMachine& machine_;
  int index_ = 0;
  bool finished_ = false;
};

}  // namespace orvanta
