#include "press.h"

#include <cmath>

namespace engine::ui {

namespace {

// How far a press may wander before it becomes a drag or a scroll.
constexpr float kSlop = 6;

}  // namespace

std::optional<PressTakeover> takeoverOf(const HitPath& path, Point down, Point at) {
  Point moved = at - down;
  if (std::hypot(moved.x, moved.y) < kSlop) return std::nullopt;
  Axis along = std::abs(moved.x) > std::abs(moved.y) ? Axis::horizontal : Axis::vertical;
  for (const auto& entry : path) {
    if (auto* source = dynamic_cast<DragSourceView*>(entry.view.get())) return PressTakeover{source, nullptr, entry.view};
    auto* scroll = dynamic_cast<ScrollView*>(entry.view.get());
    if (scroll && scroll->axis() == along && scroll->state().maxOffset() > 0) {
      return PressTakeover{nullptr, scroll, entry.view};
    }
  }
  return std::nullopt;
}

}  // namespace engine::ui
