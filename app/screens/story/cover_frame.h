// What every cover page shares: the cover picture behind it, the half-second ease-out
// fade pages and buttons appear with, the box of at most 400 px the menus sit in, and the
// small interface through which CoverPage drives its pages.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/animation.h"
#include "engine/ui/view.h"

namespace engine::ui {
class Ui;
}

namespace orvanta {

// One page of the cover. Pages keep their own view-local state and get their navigation
// as callbacks; they never pick the next page themselves.
class CoverSubpage {
 public:
  virtual ~CoverSubpage() = default;
  virtual engine::ui::ViewPtr build() = 0;
  // The page's back action, also run for Escape. The main menu has none.
  virtual void back() {}
};

// The page over the cover picture, which covers the whole window.
engine::ui::ViewPtr coverBackground(engine::ui::ViewPtr page);

// An opacity that runs from 0 to 1 in 500 ms, easing out, starting now.
std::shared_ptr<engine::ui::Animation> fadeIn(engine::ui::Ui& ui);

// A centred box 400 px high, or as high as the window allows; `build` gets the width of
// the window and the height H the box actually has.
engine::ui::ViewPtr coverBox(std::function<engine::ui::ViewPtr(float width, float h)> build);

}  // namespace orvanta
