// A screen: keeps only view-local state and builds its view tree from the state of the
// machines it watches. It is rebuilt when a watched machine publishes (or when it says
// so itself), never just because a frame is drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/state/subscription.h"
#include "engine/ui/view.h"

namespace engine::ui {

class Ui;

class Screen {
 public:
  virtual ~Screen() = default;
  virtual ViewPtr build() = 0;
  // Put up / taken down by the Ui.
  virtual void shown() {}
  virtual void hidden() {}

  void markNeedsBuild();
  Ui& ui() { return *ui_; }

 protected:
  // A screen that shows another screen inside its own view tree (the game's stage router)
  // lends it its Ui while it is up: the child can then open dialogs, watch machines and
  // ask for rebuilds like any screen. Hide a child before dropping it.
  void showChild(Screen& child);
  void hideChild(Screen& child);
  // Puts `next` (may be null) in the place of the child held in `slot`, with the care the
  // Ui takes when it replaces its whole screen: a press or drag still held is dropped, so
  // its release runs no handler of the old child; the dialogs are closed, since their
  // builders point into it; the text field loses its focus; and the old child lives on
  // until the next build, in case one of its own handlers asked for the swap.
  void replaceChild(std::unique_ptr<Screen>& slot, std::unique_ptr<Screen> next);

  // Rebuild whenever `machine` publishes a new state, while this screen is up.
  template <class Machine>
  void watch(Machine& machine) {
    watches_.push_back(machine.subscribe([this](const auto&) { markNeedsBuild(); }));
  }

 private:
  friend class Ui;
  // Hidden, deaf to its machines and out of the Ui.
  void takeDown();

  Ui* ui_ = nullptr;
  std::vector<Subscription> watches_;
};

}  // namespace engine::ui
