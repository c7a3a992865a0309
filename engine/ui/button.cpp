/*
 * Provides push buttons and plain tappable areas. Having a handler is what makes a view enabled:
 * without one it takes no taps or focus, and a button is also drawn faded. A press changes only
 * the look; the handler runs on release, and only if the pointer is still inside. The wash drawn
 * in paint follows the pressed and hovered flags that the input calls set.
 */
#include "engine/ui/button.h"

#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"

namespace engine::ui {

namespace {

class Button final : public View {
 public:
  Button(ButtonKind kind, ViewPtr child, std::function<void()> onPressed, ButtonStyle style, std::string label)
      : View({padding(style.padding, std::move(child))}),
        kind_(kind),
        onPressed_(std::move(onPressed)),
        style_(std::move(style)),
        label_(std::move(label)) {}

  std::string_view label() const override { return label_; }
  bool takesTaps() const override { return static_cast<bool>(onPressed_); }
  bool focusable() const override { return static_cast<bool>(onPressed_); }
  bool press(Point) override {
    // Declines the press, so a disabled button never enters the pressed state.
    if (!onPressed_) return false;
    pressed_ = true;
    return true;
  }
  void release(bool inside) override {
    // Cleared before the handler runs, because this view may be gone once it returns.
    pressed_ = false;
    if (inside && onPressed_) {
      auto fire = onPressed_;  // the handler may rebuild the screen and drop this view
      fire();
    }
  }
  // Ends the press without running the handler.
  void cancelPress() override { pressed_ = false; }
  void setHovered(bool hovered) override { hovered_ = hovered; }

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    // Buttons are at least 36 high, so small labels still make a comfortable target.
    Constraints inner = c;
    // The upper limit wins over the 36: in a room 20 high the button is 20 high.
    inner.minHeight = std::min(std::max(c.minHeight, 36.f), c.maxHeight);
    // The content is measured without the minimum, so it keeps its own size and can be centred:
    // content 20 high in a button 36 high sits 8 down.
    Size s = children_[0]->layout(inner.loosen(), ctx);
    Size box = inner.constrain(s);
    children_[0]->setOffset({(box.width - s.width) / 2, (box.height - s.height) / 2});
    return box;
  }

  void paint(Canvas& canvas) override {
    bool enabled = static_cast<bool>(onPressed_);
    canvas.save();
    // Set inside save and restore, so it fades the whole button, content included, but not what is
    // drawn after it.
    if (!enabled) canvas.multiplyOpacity(0.38f);
    Rect box{0, 0, size_.width, size_.height};
    switch (kind_) {
      case ButtonKind::raised:
        // The shadow has the size of the box but lies 2 lower, so a strip of it shows beneath and
        // outside the layout box.
        canvas.fillRoundedRect({box.x, box.y + 2, box.width, box.height}, style_.radius, Color{0, 0, 0, 90});
        canvas.fillRoundedRect(box, style_.radius, style_.fill);
        break;
      case ButtonKind::tonal:
        canvas.fillRoundedRect(box, style_.radius, style_.fill.withOpacity(0.6f));
        break;
      case ButtonKind::outlined:
        // Moved in by half the stroke width of 1, so the line stays inside the box.
        canvas.strokeRoundedRect({0.5f, 0.5f, box.width - 1, box.height - 1}, style_.radius, 1, style_.color);
        break;
      case ButtonKind::text:
        break;
    }
    // Feedback: a light wash over the button, stronger while pressed.
    if (enabled && (pressed_ || hovered_)) {
      canvas.fillRoundedRect(box, style_.radius, style_.color.withOpacity(pressed_ ? 0.20f : 0.08f));
    }
    // Drawn after the wash, so the label keeps its full colour.
    paintChildren(canvas);
    canvas.restore();
  }

 private:
  ButtonKind kind_;
  std::function<void()> onPressed_;
  ButtonStyle style_;
  std::string label_;
  bool pressed_ = false;
  bool hovered_ = false;
};

// Gives its child a tap handler without drawing any feedback. Taps and keyboard focus are
// separate, so an area can react to taps and still be left out of focus.
class Tappable final : public View {
 public:
  Tappable(ViewPtr child, std::function<void()> onTap, bool focusable)
      : View({std::move(child)}), onTap_(std::move(onTap)), focusable_(focusable) {}
  bool takesTaps() const override { return static_cast<bool>(onTap_); }
  bool focusable() const override { return focusable_ && static_cast<bool>(onTap_); }
  void release(bool inside) override {
    if (inside && onTap_) {
      // A local copy, because the handler may drop this view and onTap_ with it while it is still
      // running.
      auto fire = onTap_;
      fire();
    }
  }

 private:
  std::function<void()> onTap_;
  bool focusable_;
};

}  // namespace

ViewPtr button(ButtonKind kind, std::string label, std::function<void()> onPressed, ButtonStyle style) {
  TextStyle ts{.family = style.family, .size = style.fontSize, .color = style.color};
  // The label goes both to the text view and to the button itself, so either one reports it
  // through label(). The text style is built first, because style is moved away here.
  return std::make_shared<Button>(kind, text(label, ts), std::move(onPressed), std::move(style), label);
}

ViewPtr button(ButtonKind kind, ViewPtr child, std::function<void()> onPressed, ButtonStyle style) {
  // The content can be any view, so there is no text to report and the label stays empty.
  return std::make_shared<Button>(kind, std::move(child), std::move(onPressed), std::move(style), std::string());
}

ViewPtr tappable(ViewPtr child, std::function<void()> onTap) {
  return std::make_shared<Tappable>(std::move(child), std::move(onTap), true);
}

// Like tappable, but it does not take focus, even with a handler.
ViewPtr backdrop(ViewPtr child, std::function<void()> onTap) {
  return std::make_shared<Tappable>(std::move(child), std::move(onTap), false);
}

}  // namespace engine::ui
