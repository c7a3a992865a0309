/*
 * Shows a window onto a child that may be longer than itself. Layout measures the child and paint
 * shifts it by the offset.
 */
#include "engine/ui/scroll.h"

namespace engine::ui {

Size ScrollView::performLayout(const Constraints& c, LayoutContext& ctx) {
  bool vertical = axis_ == Axis::vertical;
  Constraints inner = vertical ? Constraints{c.minWidth, c.maxWidth, 0, kInfinity} : Constraints{0, kInfinity, c.minHeight, c.maxHeight};
  Size content = children_[0]->layout(inner, ctx);
  Size box = c.constrain(content);
  // Content 300 long in a box of 100 can scroll by 200.
  state_->max_ = std::max(0.f, vertical ? content.height - box.height : content.width - box.width);
  // Set again because the range may have shrunk since the offset was chosen.
  state_->scrollTo(state_->offset_);
  return box;
}

void ScrollView::paint(Canvas& canvas) {
  float o = state_->offset();
  children_[0]->setOffset(axis_ == Axis::vertical ? Point{0, -o} : Point{-o, 0});
  canvas.save();
  canvas.clip({0, 0, size_.width, size_.height});
  paintChildren(canvas);
  canvas.restore();
}

ViewPtr scroll(std::shared_ptr<ScrollState> state, Axis axis, ViewPtr child) {
  return std::make_shared<ScrollView>(std::move(state), axis, std::move(child));
}

}  // namespace engine::ui
