// CoverDifficultyPage: three cards, "Simple", "Real" and "Tough", a line about the chosen
// one, "CONFIRM" and "Back". "Real" is chosen whenever the page is entered; tapping a card
// only chooses it. "CONFIRM" sends GlobalEvent.difficulty and then moves on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/global_machine.h"
#include "screens/story/cover_frame.h"

namespace orvanta {

class CoverDifficultyPage final : public CoverSubpage {
 public:
  CoverDifficultyPage(engine::ui::Ui& ui, GlobalMachine& machine, std::function<void()> confirmed,
                      std::function<void()> back);
  engine::ui::ViewPtr build() override;
  void back() override { back_(); }

  // What the page says about a difficulty.
  static std::string description(Difficulty difficulty);

 private:
  engine::ui::ViewPtr card(Difficulty difficulty, float h);

  engine::ui::Ui& ui_;
  GlobalMachine& machine_;
  std::function<void()> confirmed_, back_;
  std::shared_ptr<engine::ui::Animation> fade_;
  Difficulty selected_ = Difficulty::real;
};

}  // namespace orvanta
