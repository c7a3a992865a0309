// Scrolling: a view bigger than its room slides within it, by the wheel or by dragging.
// The offset lives in a ScrollState the screen keeps, so it survives rebuilds.
#pragma once

#include <memory>

#include "engine/ui/view.h"

namespace engine::ui {

enum class Axis { vertical, horizontal };

class ScrollState {
 public:
  float offset() const { return offset_; }
  float maxOffset() const { return max_; }
  void scrollTo(float offset) { offset_ = std::clamp(offset, 0.f, max_); }
  void scrollBy(float delta) { scrollTo(offset_ + delta); }

 private:
  friend class ScrollView;
  float offset_ = 0;
  float max_ = 0;
};

class ScrollView final : public View {
 public:
  ScrollView(std::shared_ptr<ScrollState> state, Axis axis, ViewPtr child)
      : View({std::move(child)}), state_(std::move(state)), axis_(axis) {}
  Axis axis() const { return axis_; }
  ScrollState& state() { return *state_; }
  // A list scrolls by a drag or the wheel anywhere over it, also between its items.
  bool hitsOwnBox() const override { return true; }

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override;
  void paint(Canvas& canvas) override;

 private:
  std::shared_ptr<ScrollState> state_;
  Axis axis_;
};

ViewPtr scroll(std::shared_ptr<ScrollState> state, Axis axis, ViewPtr child);

}  // namespace engine::ui
