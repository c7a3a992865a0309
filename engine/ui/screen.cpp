/*
 * Ties screens and their child screens to the Ui that shows them. A child gets its parent's Ui
 * before shown() runs, and loses it in takeDown(), after which its requests to rebuild do nothing.
 */
#include "engine/ui/screen.h"

#include "engine/ui/ui.h"

namespace engine::ui {

void Screen::markNeedsBuild() {
  if (ui_) ui_->markNeedsBuild();
}

void Screen::showChild(Screen& child) {
  child.ui_ = ui_;
  child.shown();
  markNeedsBuild();
}

void Screen::hideChild(Screen& child) { child.takeDown(); }

void Screen::replaceChild(std::unique_ptr<Screen>& slot, std::unique_ptr<Screen> next) {
  if (slot) {
    slot->takeDown();
    if (ui_) {
      ui_->dropInteraction();
      // The call may come from the old child's own handler, so it is destroyed later. Without a Ui
      // the assignment below destroys it at once.
      ui_->destroyLater(std::move(slot));
    }
  }
  slot = std::move(next);
  if (slot) showChild(*slot);
}

void Screen::takeDown() {
  // Called while ui_ is still set, so that the screen can still reach the Ui as it leaves.
  hidden();
  watches_.clear();
  ui_ = nullptr;
}

}  // namespace engine::ui
