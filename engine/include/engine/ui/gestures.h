// A pan area: a press that moves over it reports where it started, every move (with the
// pointer in the area's own coordinates) and its end. The field uses it to steer the
// player by dragging.
#pragma once

#include <functional>

#include "engine/ui/view.h"

namespace engine::ui {

struct PanOptions {
  std::function<void(Point local)> onStart{};
  std::function<void(Point local, Point delta)> onMove{};
  std::function<void()> onEnd{};
};

class PanView final : public View {
 public:
  PanView(PanOptions options, ViewPtr child) : View({std::move(child)}), options_(std::move(options)) {}
  const PanOptions& options() const { return options_; }
  bool hitsOwnBox() const override { return true; }

 private:
  PanOptions options_;
};

ViewPtr pannable(PanOptions options, ViewPtr child);

}  // namespace engine::ui
