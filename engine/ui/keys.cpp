/*
 * Lets views answer keys and other controls, and finds the view that takes one. A view is asked
 * before its children, and the children from last to first; the first to return true ends the
 * search.
 */
#include "engine/ui/keys.h"

namespace engine::ui {

namespace {

class KeyHandlerView final : public View {
 public:
  KeyHandlerView(ViewPtr child, std::function<bool(const ControlEvent&)> handler)
      : View({std::move(child)}), handler_(std::move(handler)) {}
  // An empty handler takes nothing, and the event goes on to the children.
  bool key(const ControlEvent& event) override { return handler_ && handler_(event); }

 private:
  std::function<bool(const ControlEvent&)> handler_;
};

}  // namespace

ViewPtr onKey(ViewPtr child, std::function<bool(const ControlEvent&)> handler) {
  return std::make_shared<KeyHandlerView>(std::move(child), std::move(handler));
}

bool routeKey(View& layer, const ControlEvent& event) {
  if (layer.key(event)) return true;
  const auto& children = layer.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (routeKey(**it, event)) return true;
  }
  return false;
}

}  // namespace engine::ui
