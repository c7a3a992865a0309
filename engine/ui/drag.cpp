/*
 * Builds shared views for the two ends of a drag, a source and a target, around a child.
 */
#include "engine/ui/drag.h"

namespace engine::ui {

ViewPtr dragSource(DragSourceOptions options, ViewPtr child) {
  return std::make_shared<DragSourceView>(std::move(options), std::move(child));
}

ViewPtr dropTarget(DropTargetOptions options, ViewPtr child) {
  return std::make_shared<DropTargetView>(std::move(options), std::move(child));
}

}  // namespace engine::ui
