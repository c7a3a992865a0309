// What a press becomes once the pointer moves. It stays a tap until the pointer has
// wandered past a small slop from where it went down; then the nearest view under the
// press that takes moves takes it over: a drag source starts a drag, or a scroll view
// along the move's main axis, with room to scroll, scrolls. The nearest means deepest
// first, so a draggable item in a scrolling list is dragged, and a list in a list moves
// the one along the move. When nothing takes it, the press stays a tap.
#pragma once

#include <optional>

#include "engine/ui/drag.h"
#include "engine/ui/scroll.h"
#include "engine/ui/view.h"

namespace engine::ui {

struct PressTakeover {
  // Exactly one of the two is set.
  DragSourceView* source = nullptr;
  ScrollView* scroll = nullptr;
  // The view taking over, kept alive while it runs.
  ViewPtr view;
};

// For a press that went down at `down` on `path` and is now at `at`; none while it is a tap.
std::optional<PressTakeover> takeoverOf(const HitPath& path, Point down, Point at);

}  // namespace engine::ui
