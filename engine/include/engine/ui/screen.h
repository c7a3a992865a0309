// A screen: keeps only view-local state and builds its view tree from the state of the
// machines it watches. It is rebuilt when a watched machine publishes (or when it says
// so itself), never just because a frame is drawn.
#pragma once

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

  // Rebuild whenever `machine` publishes a new state, while this screen is up.
  template <class Machine>
  void watch(Machine& machine) {
    watches_.push_back(machine.subscribe([this](const auto&) { markNeedsBuild(); }));
  }

 private:
  friend class Ui;
  Ui* ui_ = nullptr;
  std::vector<Subscription> watches_;
};

}  // namespace engine::ui
