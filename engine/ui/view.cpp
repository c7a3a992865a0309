/*
 * Lays out, paints and hit-tests a tree of views. Layout hands constraints down and brings sizes
 * back, and the default one also sets the offsets that painting and hit testing apply later, so it
 * has to run before them. Children are painted first to last but hit-tested last to first, so the
 * one on top is asked first.
 */
#include "engine/ui/view.h"

namespace engine::ui {

Size View::layout(const Constraints& c, LayoutContext& ctx) {
  // Equal constraints skip the whole subtree, so laidOutFor_ must be emptied before the same
  // constraints can measure it anew.
  if (laidOutFor_ && *laidOutFor_ == c) return size_;
  size_ = c.constrain(performLayout(c, ctx));
  laidOutFor_ = c;
  return size_;
}

Size View::performLayout(const Constraints& c, LayoutContext& ctx) {
  // By default a view wraps its children, all at its own top-left.
  Size biggest{c.minWidth, c.minHeight};
  for (auto& child : children_) {
    Size s = child->layout(c, ctx);
    child->setOffset({});
    biggest = {std::max(biggest.width, s.width), std::max(biggest.height, s.height)};
  }
  return biggest;
}

void View::paintAt(Canvas& canvas) {
  canvas.save();
  canvas.translate(offset_.x, offset_.y);
  const Transform& t = canvas.currentTransform();
  float s = canvas.pixelScale();
  Point a = t.apply({0, 0}), b = t.apply({size_.width, size_.height});
  screenRect_ = {std::min(a.x, b.x) / s, std::min(a.y, b.y) / s, std::abs(b.x - a.x) / s, std::abs(b.y - a.y) / s};
  paint(canvas);
  canvas.restore();
}

void View::paint(Canvas& canvas) { paintChildren(canvas); }

void View::paintChildren(Canvas& canvas) {
  for (auto& child : children_) child->paintAt(canvas);
}

bool View::hitTest(Point parent, HitPath& path, std::vector<int>& route) {
  Point local = parent - offset_;
  if (!hitSelf(local)) return false;
  bool childHit = false;
  for (int i = int(children_.size()) - 1; i >= 0 && !childHit; --i) {
    route.push_back(i);
    childHit = children_[i]->hitTest(local, path, route);
    route.pop_back();
  }
  if (!childHit && !hitsOwnBox()) return false;
  // Pushed after the children have been asked, so the path runs from the deepest view hit
  // outwards.
  path.push_back({shared_from_this(), local, route});
  return true;
}

namespace {
class Empty final : public View {};
}  // namespace

ViewPtr empty() { return std::make_shared<Empty>(); }

}  // namespace engine::ui
