/*
 * Shows named layers over a child. OverlayState keeps the open names in the order they were opened
 * and asks the Ui for a rebuild when that list changes; overlays turns the list into a stack, so
 * the name opened last paints on top.
 */
#include "engine/ui/overlays.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace engine::ui {

void OverlayState::open(const std::string& name) {
  if (isOpen(name)) return;
  open_.push_back(name);
  ui_.markNeedsBuild();
}

void OverlayState::close(const std::string& name) {
  if (!isOpen(name)) return;
  std::erase(open_, name);
  ui_.markNeedsBuild();
}

bool OverlayState::isOpen(const std::string& name) const {
  return std::find(open_.begin(), open_.end(), name) != open_.end();
}

ViewPtr overlays(std::shared_ptr<OverlayState> state, ViewPtr child, OverlayBuilders builders) {
  std::vector<ViewPtr> layers{std::move(child)};
  for (const auto& name : state->open()) {
    // An open name without a builder is passed over and stays open.
    auto it = builders.find(name);
    if (it != builders.end() && it->second) layers.push_back(it->second());
  }
  return stack(std::move(layers), Alignment::topLeft(), true);
}

}  // namespace engine::ui
