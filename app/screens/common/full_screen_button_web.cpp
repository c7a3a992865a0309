// The browser's: the page (host/web/page.js) asks for full screen, or leaves it, when a
// press begins and ends inside the area the button was last drawn on.
#include <emscripten.h>

#include "engine/ui/button.h"
#include "screens/common/full_screen_button.h"

// clang-format off
EM_JS(void, orv_full_screen_area, (int owner, double x, double y, double width, double height), {
  if (typeof orvantaFullScreenArea === "function") orvantaFullScreenArea(owner, x, y, width, height);
});
EM_JS(void, orv_full_screen_area_gone, (int owner), {
  if (typeof orvantaFullScreenAreaGone === "function") orvantaFullScreenAreaGone(owner);
});
EM_JS(void, orv_full_screen_pressed, (), {
  if (typeof orvantaFullScreenPressed === "function") orvantaFullScreenPressed();
});
// clang-format on

namespace orvanta {
namespace {

using namespace engine::ui;

// The button, telling the page where it was drawn, in the page's own pixels (the
// window's logical ones). A rebuilt veil draws a new one before the old one goes, so
// the page forgets an area only for the view that last told it.
class PageArea final : public View {
 public:
  explicit PageArea(ViewPtr button) : View({std::move(button)}), owner_(nextOwner_++) {}
  ~PageArea() override { orv_full_screen_area_gone(owner_); }

 protected:
  void paint(engine::Canvas& canvas) override {
    paintChildren(canvas);
    orv_full_screen_area(owner_, screenRect_.x, screenRect_.y, screenRect_.width, screenRect_.height);
  }

 private:
  static inline int nextOwner_ = 1;
  int owner_;
};

}  // namespace

ViewPtr fullScreenButton() {
  return std::make_shared<PageArea>(button(ButtonKind::outlined, "Full screen", [] { orv_full_screen_pressed(); }));
}

}  // namespace orvanta
