/*
 * Builds the alert panel and the barrier layer, and closes dialogs through the Ui. The panel is
 * put together from ordinary boxes, text and rows, and leaves out the sections that are empty.
 */
#include "engine/ui/dialogs.h"

#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace engine::ui {

namespace {

// Fills all the room it is given and makes its child fill it too. It counts as hit across its
// whole box and accepts the press without acting on it.
class Barrier final : public View {
 public:
  explicit Barrier(ViewPtr child) : View({std::move(child)}) {}
  bool hitsOwnBox() const override { return true; }
  bool press(Point) override { return true; }

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    Size box = c.biggest();
    children_[0]->layout(Constraints::tight(box), ctx);
    children_[0]->setOffset({});
    return box;
  }
};

}  // namespace

void Dialog::close() {
  if (!open_) return;
  // Cleared before the Ui is told, so a second close(), even one made during closeDialog, returns
  // at once.
  open_ = false;
  if (ui_) ui_->closeDialog(this);
}

ViewPtr alertDialog(AlertOptions o) {
  std::vector<ViewPtr> body;
  if (!o.title.empty()) {
    body.push_back(text(o.title, {.size = 22, .color = o.textColor, .bold = true}));
    // The gap is added with its section, so a missing title leaves no empty space at the top.
    body.push_back(sized(std::nullopt, 16));
  }
  if (!o.content.empty()) {
    body.push_back(text(o.content, {.size = 16, .color = o.textColor}));
    body.push_back(sized(std::nullopt, 24));
  }
  if (!o.actions.empty()) {
    // The row takes the full width; otherwise aligning to the end would have no spare room to push
    // the buttons to the right.
    body.push_back(row(std::move(o.actions), {.main = MainAxis::end, .gap = 8, .fill = true}));
  }
  auto panel = decorated({.color = o.background, .radius = 16},
                         padding(Insets::all(24), column(std::move(body), {.cross = CrossAxis::start})));
  // Keeps the panel between 280 and 560 wide and lets the content decide its height.
  return constrained({280, 560, 0, kInfinity}, panel);
}

ViewPtr barrier(ViewPtr child) { return std::make_shared<Barrier>(child ? std::move(child) : empty()); }

}  // namespace engine::ui
