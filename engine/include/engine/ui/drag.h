// Drag and drop. A drag source starts a drag when a press on it moves; its feedback view
// then follows the pointer, keeping the offset at which it was grabbed. Drop targets
// under the pointer are told when the drag enters, moves over, leaves and is dropped.
// A target is recognised across rebuilds by its place in the tree (or its id), so a
// screen that rebuilds on every move does not see it leave and enter again.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/ui/view.h"

namespace engine::ui {

struct DragInfo {
  std::any data;
  Point pointer;           // window logical pixels
  Point feedbackTopLeft;   // where the feedback's top-left corner is
  Rect target;             // the target's rectangle on screen, when over one
};

struct DragSourceOptions {
  std::any data{};
  std::function<ViewPtr()> feedback{};  // what follows the pointer
  std::function<void(bool dropped)> onEnd{};
};

struct DropTargetOptions {
  std::string id{};
  std::function<bool(const std::any&)> accepts{};  // unset: everything
  std::function<void(const DragInfo&)> onEnter{};
  std::function<void(const DragInfo&)> onMove{};
  std::function<void(const DragInfo&)> onLeave{};
  std::function<void(const DragInfo&)> onDrop{};
};

class DragSourceView final : public View {
 public:
  DragSourceView(DragSourceOptions options, ViewPtr child) : View({std::move(child)}), options_(std::move(options)) {}
  const DragSourceOptions& options() const { return options_; }
  bool hitsOwnBox() const override { return true; }

 private:
  DragSourceOptions options_;
};

class DropTargetView final : public View {
 public:
  DropTargetView(DropTargetOptions options, ViewPtr child) : View({std::move(child)}), options_(std::move(options)) {}
  const DropTargetOptions& options() const { return options_; }
  // A drop lands anywhere over it, also where nothing is drawn yet.
  bool hitsOwnBox() const override { return true; }

 private:
  DropTargetOptions options_;
};

ViewPtr dragSource(DragSourceOptions options, ViewPtr child);
ViewPtr dropTarget(DropTargetOptions options, ViewPtr child);

}  // namespace engine::ui
