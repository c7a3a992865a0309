#include "engine/ui/drag.h"

namespace engine::ui {

ViewPtr dragSource(DragSourceOptions options, ViewPtr child) {
  return std::make_shared<DragSourceView>(std::move(options), std::move(child));
}

ViewPtr dropTarget(DropTargetOptions options, ViewPtr child) {
  return std::make_shared<DropTargetView>(std::move(options), std::move(child));
}

}  // namespace engine::ui

#include "engine/ui/gestures.h"

namespace engine::ui {

ViewPtr pannable(PanOptions options, ViewPtr child) {
  return std::make_shared<PanView>(std::move(options), child ? std::move(child) : empty());
}

}  // namespace engine::ui
