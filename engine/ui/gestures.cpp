/*
 * Wraps a child so it can be panned, with empty() for a null child.
 */
#include "engine/ui/gestures.h"

namespace engine::ui {

ViewPtr pannable(PanOptions options, ViewPtr child) {
  return std::make_shared<PanView>(std::move(options), child ? std::move(child) : empty());
}

}  // namespace engine::ui
