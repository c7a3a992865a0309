// Named overlays above a view, drawn in the order they were opened (the latest on top).
// Opening one that is open, or closing one that is closed, does nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/view.h"

namespace engine::ui {

class Ui;

class OverlayState {
 public:
  explicit OverlayState(Ui& ui) : ui_(ui) {}
  void open(const std::string& name);
  void close(const std::string& name);
  bool isOpen(const std::string& name) const;
  const std::vector<std::string>& open() const { return open_; }

 private:
  Ui& ui_;
  std::vector<std::string> open_;
};

using OverlayBuilders = std::map<std::string, std::function<ViewPtr()>>;
ViewPtr overlays(std::shared_ptr<OverlayState> state, ViewPtr child, OverlayBuilders builders);

}  // namespace engine::ui
