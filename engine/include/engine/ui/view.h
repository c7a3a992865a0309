// View: one node of the tree a screen builds. The parent lays a child out by giving it
// box constraints (min/max width and height); the child picks its size within them and
// the parent places it. Views are light and rebuilt freely; state that must survive a
// rebuild lives in shared state objects that the screen owns and hands to its views.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/canvas.h"
#include "engine/render/geometry.h"

namespace engine::ui {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Constraints {
  float minWidth = 0, maxWidth = kInfinity, minHeight = 0, maxHeight = kInfinity;

  static Constraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  static Constraints loose(Size s) { return {0, s.width, 0, s.height}; }
  Size constrain(Size s) const {
    return {std::clamp(s.width, minWidth, std::max(minWidth, maxWidth)),
            std::clamp(s.height, minHeight, std::max(minHeight, maxHeight))};
  }
  Constraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  Constraints deflate(float h, float v) const {
    return {std::max(0.f, minWidth - h), std::max(0.f, maxWidth - h), std::max(0.f, minHeight - v),
            std::max(0.f, maxHeight - v)};
  }
  bool boundedWidth() const { return maxWidth < kInfinity; }
  bool boundedHeight() const { return maxHeight < kInfinity; }
  friend bool operator==(const Constraints&, const Constraints&) = default;
  Size biggest() const { return {boundedWidth() ? maxWidth : minWidth, boundedHeight() ? maxHeight : minHeight}; }
};

struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  static Insets all(float v) { return {v, v, v, v}; }
  static Insets symmetric(float horizontal, float vertical) { return {horizontal, vertical, horizontal, vertical}; }
};

// Where a child sits in a bigger box: -1 start, 0 centre, 1 end, on each axis.
struct Alignment {
  float x = 0, y = 0;
  Point place(Size child, Size box) const {
    return {(box.width - child.width) * (x + 1) / 2, (box.height - child.height) * (y + 1) / 2};
  }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }
};

class View;
using ViewPtr = std::shared_ptr<View>;

// What a pointer press lands on, deepest view first, with the press in each view's own
// coordinates and the child positions leading to it (stable across rebuilds of the
// same tree shape).
struct HitEntry {
  ViewPtr view;
  Point local;
  std::vector<int> route;
};
using HitPath = std::vector<HitEntry>;

// The services layout needs: measuring text, sizing images.
struct LayoutContext {
  Fonts& fonts;
  Images& images;
};

class View : public std::enable_shared_from_this<View> {
 public:
  View() = default;
  explicit View(std::vector<ViewPtr> children) : children_(std::move(children)) {}
  virtual ~View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Size layout(const Constraints& c, LayoutContext& ctx);
  // Paints this view at its offset within the parent.
  void paintAt(Canvas& canvas);
  // Appends the views a press at `local` (in the parent's coordinates) lands on, deepest
  // first. A view is hit where one of its children is hit, or anywhere in its box if it
  // owns its box (see hitsOwnBox); the room a layout leaves empty belongs to nobody, so a
  // press there goes on to whatever lies beneath.
  bool hitTest(Point local, HitPath& path, std::vector<int>& route);

  Size size() const { return size_; }
  Point offset() const { return offset_; }
  void setOffset(Point p) { offset_ = p; }
  // Where the view was last painted, in window logical pixels.
  const Rect& screenRect() const { return screenRect_; }
  const std::vector<ViewPtr>& children() const { return children_; }

  // The text it shows, if any: tests find views by it.
  virtual std::string_view label() const { return {}; }
  // How that text is set, for a view that shows one: tests check how it looks by it.
  virtual const TextStyle* textStyle() const { return nullptr; }
  // Whether a press here is this view's (buttons, fields): what hover follows.
  virtual bool takesTaps() const { return false; }
  // Whether a press anywhere in the box is this view's, even where none of its children
  // is hit: views that handle presses, and boxes laid over others to block them.
  virtual bool hitsOwnBox() const { return takesTaps(); }
  // A press lands on this view: return true to take it.
  virtual bool press(Point) { return takesTaps(); }
  // The press ends: `inside` when released over the view.
  virtual void release(bool) {}
  virtual void cancelPress() {}
  // A view that follows its press gets every pointer move until the release, in its own
  // coordinates, instead of the toolkit turning the press into a drag or a scroll.
  virtual bool followsPress() const { return false; }
  virtual void pressMove(Point) {}
  virtual void setHovered(bool) {}
  // Whether the keyboard's focus may come here (an enabled button; see focus.h).
  virtual bool focusable() const { return false; }
  // Whether the arrow keys are this view's own (a running game), not the focus's.
  virtual bool takesArrowKeys() const { return false; }
  // A key (or the stick, or the window's focus) on its way down the tree (keys.h):
  // return true to take it, so that no view below and no unhandled listener sees it.
  virtual bool key(const ControlEvent&) { return false; }

 protected:
  virtual Size performLayout(const Constraints& c, LayoutContext& ctx);
  virtual void paint(Canvas& canvas);
  virtual bool hitSelf(Point local) const { return local.x >= 0 && local.y >= 0 && local.x < size_.width && local.y < size_.height; }
  void paintChildren(Canvas& canvas);

  std::vector<ViewPtr> children_;
  Size size_;
  Point offset_;
  Rect screenRect_;

 private:
  // A view is rebuilt rather than changed, so the same constraints give the same layout.
  std::optional<Constraints> laidOutFor_;
};

// A view with nothing in it, taking the smallest size allowed.
ViewPtr empty();

}  // namespace engine::ui
