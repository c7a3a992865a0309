// CoverMainPage: the title in the upper half of the window, "New Game" and "Load Game"
// fading in below it.
#pragma once

#include <functional>
#include <memory>

#include "screens/story/cover_frame.h"

namespace orvanta {

class CoverMainPage final : public CoverSubpage {
 public:
  CoverMainPage(engine::ui::Ui& ui, std::function<void()> newGame, std::function<void()> loadGame);
  engine::ui::ViewPtr build() override;

 private:
  std::function<void()> newGame_, loadGame_;
  std::shared_ptr<engine::ui::Animation> newGameFade_, loadGameFade_;
};

}  // namespace orvanta
