/*
 * Arranges views in one pass down and up: performLayout receives constraints from the parent, lays
 * the children out with constraints derived from them, places them with setOffset and returns its
 * own size. The view classes stay private, and the builder functions at the end are the way to
 * make them. Flexible and Positioned carry settings and no layout code; Flex and Stack recognise
 * them by a cast and read those settings. Where a child's room depends on its siblings, the
 * siblings are laid out first and the child in a second round.
 */
#include "engine/ui/layout.h"

#include <cmath>

namespace engine::ui {

namespace {

// Flex looks for this type among its direct children, so a Flexible wrapped in another view, such
// as padding, counts as an ordinary child and gets no share.
class Flexible final : public View {
 public:
  Flexible(ViewPtr child, float flex) : View({std::move(child)}), flex_(flex) {}
  float flex() const { return flex_; }

 private:
  float flex_;
};

// Column and row share one algorithm; `vertical` says which axis is the main one.
class Flex final : public View {
 public:
  Flex(std::vector<ViewPtr> children, FlexOptions options, bool vertical)
      : View(std::move(children)), options_(options), vertical_(vertical) {}

 protected:
  // Works in two rounds: fixed children first, at their natural length, then flexible ones, which
  // split what is left. Positions come last, since the alignment needs the total of all the
  // lengths.
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    auto main = [&](Size s) { return vertical_ ? s.height : s.width; };
    auto cross = [&](Size s) { return vertical_ ? s.width : s.height; };
    float maxMain = vertical_ ? c.maxHeight : c.maxWidth;
    float maxCross = vertical_ ? c.maxWidth : c.maxHeight;
    // Stretch makes the cross constraint tight by raising its minimum to its maximum. In an
    // unbounded parent that minimum would be infinite, so children keep their natural cross size
    // there.
    float minCross = options_.cross == CrossAxis::stretch && maxCross < kInfinity ? maxCross : 0;
    // Turns a range along the main axis into constraints for width and height, with the cross
    // range filled in on the other axis.
    auto make = [&](float minMain, float maxMainChild) {
      return vertical_ ? Constraints{minCross, maxCross, minMain, maxMainChild}
                       : Constraints{minMain, maxMainChild, minCross, maxCross};
    };
    // The empty case is handled apart because size() is unsigned, and 0 - 1 would wrap round to a
    // huge gap count.
    float used = options_.gap * float(children_.empty() ? 0 : children_.size() - 1);
    float totalFlex = 0, crossSize = 0;
    for (auto& child : children_) {
      if (auto* f = dynamic_cast<Flexible*>(child.get())) {
        totalFlex += f->flex();
        continue;
      }
      Size s = child->layout(make(0, kInfinity), ctx);
      used += main(s);
      crossSize = std::max(crossSize, cross(s));
    }
    // Without a bound there is no leftover to divide, and flexible children get a share of 0.
    // Fixed children that overflow the room also leave 0, not a negative share.
    float free = maxMain < kInfinity ? std::max(0.f, maxMain - used) : 0;
    for (auto& child : children_) {
      auto* f = dynamic_cast<Flexible*>(child.get());
      if (!f) continue;
      float share = totalFlex > 0 ? free * f->flex() / totalFlex : 0;
      // The share is a tight constraint. With 80 free and flex 1 and 3, the children are given
      // exactly 20 and 60.
      Size s = child->layout(make(share, share), ctx);
      used += main(s);
      crossSize = std::max(crossSize, cross(s));
    }
    // The row or column takes the whole bounded length if asked to fill or if it has flexible
    // children; otherwise it is as long as its contents, though not under the parent's minimum.
    float mainSize = (options_.fill || totalFlex > 0) && maxMain < kInfinity ? maxMain : used;
    mainSize = std::max(mainSize, vertical_ ? c.minHeight : c.minWidth);
    crossSize = std::max(crossSize, vertical_ ? c.minWidth : c.minHeight);
    if (options_.cross == CrossAxis::stretch && maxCross < kInfinity) crossSize = maxCross;

    // Clamped so that overflowing children start at 0 and run past the end, whatever the
    // alignment.
    float leftover = std::max(0.f, mainSize - used), pos = 0, between = options_.gap;
    std::size_t n = children_.size();
    switch (options_.main) {
      case MainAxis::start: break;
      case MainAxis::center: pos = leftover / 2; break;
      case MainAxis::end: pos = leftover; break;
      // A single child has no gap to widen, so it is centred instead; this also avoids dividing by
      // n - 1 = 0.
      case MainAxis::spaceBetween: if (n > 1) between += leftover / float(n - 1); else pos = leftover / 2; break;
      // Half a space goes before the first child and a whole one between neighbours. Three
      // children with 40 left over get 40 / 6 before the first and 40 / 3 between.
      case MainAxis::spaceAround: between += leftover / float(n); pos = leftover / float(2 * n); break;
      // The ends count as spaces too, so three children make four spaces: 40 left over gives 10
      // for each.
      case MainAxis::spaceEvenly: between += leftover / float(n + 1); pos = leftover / float(n + 1); break;
    }
    for (auto& child : children_) {
      Size s = child->size();
      float crossPos = 0;
      if (options_.cross == CrossAxis::center) crossPos = (crossSize - cross(s)) / 2;
      if (options_.cross == CrossAxis::end) crossPos = crossSize - cross(s);
      child->setOffset(vertical_ ? Point{crossPos, pos} : Point{pos, crossPos});
      pos += main(s) + between;
    }
    return vertical_ ? Size{crossSize, mainSize} : Size{mainSize, crossSize};
  }

 private:
  FlexOptions options_;
  bool vertical_;
};

// Has an effect as a direct child of Stack, which finds it by its type and reads the placement.
class Positioned final : public View {
 public:
  Positioned(Placement p, ViewPtr child) : View({std::move(child)}), placement_(p) {}
  const Placement& placement() const { return placement_; }

 private:
  Placement placement_;
};

class Stack final : public View {
 public:
  Stack(std::vector<ViewPtr> children, Alignment alignment, bool expand)
      : View(std::move(children)), alignment_(alignment), expand_(expand) {}

 protected:
  // Ordinary children go first because they settle the box, and the positioned ones are then
  // measured against it. A positioned child therefore never makes the stack larger.
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    Size box{c.minWidth, c.minHeight};
    if (expand_) box = c.biggest();
    for (auto& child : children_) {
      if (dynamic_cast<Positioned*>(child.get())) continue;
      // An expanded stack forces its layers to the full box; otherwise they may be smaller than
      // the parent's minimum, and the box grows to the largest.
      Size s = child->layout(expand_ ? Constraints::tight(box) : c.loosen(), ctx);
      if (!expand_) box = {std::max(box.width, s.width), std::max(box.height, s.height)};
    }
    box = c.constrain(box);
    for (auto& child : children_) {
      auto* p = dynamic_cast<Positioned*>(child.get());
      if (!p) {
        child->setOffset(alignment_.place(child->size(), box));
        continue;
      }
      const Placement& pl = p->placement();
      // Unbounded unless the placement says more. A width given outright beats one worked out from
      // left and right, and the same goes for height.
      Constraints cc{0, kInfinity, 0, kInfinity};
      if (pl.width) cc.minWidth = cc.maxWidth = *pl.width;
      else if (pl.left && pl.right) cc.minWidth = cc.maxWidth = std::max(0.f, box.width - *pl.left - *pl.right);
      if (pl.height) cc.minHeight = cc.maxHeight = *pl.height;
      else if (pl.top && pl.bottom) cc.minHeight = cc.maxHeight = std::max(0.f, box.height - *pl.top - *pl.bottom);
      Size s = child->layout(cc, ctx);
      // Left wins over right, and with neither the stack's alignment decides. In a box 40 wide, a
      // child 8 wide with right = 5 goes to 40 - 5 - 8 = 27.
      float x = pl.left ? *pl.left : pl.right ? box.width - *pl.right - s.width : alignment_.place(s, box).x;
      float y = pl.top ? *pl.top : pl.bottom ? box.height - *pl.bottom - s.height : alignment_.place(s, box).y;
      child->setOffset({x, y});
    }
    return box;
  }

 private:
  Alignment alignment_;
  bool expand_;
};

class Align final : public View {
 public:
  Align(Alignment a, ViewPtr child) : View({std::move(child)}), alignment_(a) {}

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    Size s = children_[0]->layout(c.loosen(), ctx);
    // Takes all the room on a bounded axis, as the child needs space to be aligned in. On an
    // unbounded axis it shrinks to the child.
    Size box = c.constrain({c.boundedWidth() ? c.maxWidth : s.width, c.boundedHeight() ? c.maxHeight : s.height});
    children_[0]->setOffset(alignment_.place(s, box));
    return box;
  }

 private:
  Alignment alignment_;
};

class Padding final : public View {
 public:
  Padding(Insets insets, ViewPtr child) : View({std::move(child)}), insets_(insets) {}

 protected:
  // The insets come off the constraints before the child sees them and are added to its size
  // again, so a 10 x 10 child with insets 1, 2, 3, 4 makes 14 x 16.
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    float h = insets_.left + insets_.right, v = insets_.top + insets_.bottom;
    Size s = children_[0]->layout(c.deflate(h, v), ctx);
    children_[0]->setOffset({insets_.left, insets_.top});
    return {s.width + h, s.height + v};
  }

 private:
  Insets insets_;
};

class Constrained final : public View {
 public:
  Constrained(Constraints limits, ViewPtr child) : View({std::move(child)}), limits_(limits) {}

 protected:
  // Clamping both ends into the parent's range keeps the order of minimum and maximum. A maximum
  // of 500 under a parent maximum of 300 becomes 300. The parent's own range must be in order, as
  // std::clamp requires it.
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    // The parent's constraints win where the two disagree.
    Constraints inner{std::clamp(limits_.minWidth, c.minWidth, c.maxWidth), std::clamp(limits_.maxWidth, c.minWidth, c.maxWidth),
                      std::clamp(limits_.minHeight, c.minHeight, c.maxHeight),
                      std::clamp(limits_.maxHeight, c.minHeight, c.maxHeight)};
    if (children_.empty()) return inner.constrain({0, 0});
    Size s = children_[0]->layout(inner, ctx);
    children_[0]->setOffset({});
    return s;
  }

 private:
  Constraints limits_;
};

class Wrap final : public View {
 public:
  Wrap(std::vector<ViewPtr> children, float spacing, float runSpacing)
      : View(std::move(children)), spacing_(spacing), runSpacing_(runSpacing) {}

 protected:
  // Fills runs from left to right and starts a new one when the next child would pass the maximum
  // width. Heights are unbounded, and the tallest child sets the height of its run.
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    float x = 0, y = 0, runHeight = 0, widest = 0;
    for (auto& child : children_) {
      Size s = child->layout(Constraints{0, c.maxWidth, 0, kInfinity}, ctx);
      // The x > 0 test lets a child wider than the whole room stay at the start of a run instead
      // of leaving an empty run above it.
      if (x > 0 && x + s.width > c.maxWidth) {
        y += runHeight + runSpacing_;
        x = 0;
        runHeight = 0;
      }
      child->setOffset({x, y});
      x += s.width + spacing_;
      // x already includes the spacing after this child, which must not count towards the width.
      widest = std::max(widest, x - spacing_);
      runHeight = std::max(runHeight, s.height);
    }
    return {widest, y + runHeight};
  }

 private:
  float spacing_, runSpacing_;
};

class Grid final : public View {
 public:
  // At least one column, because performLayout divides by the count and steps its loop by it; with
  // 0 that loop would not end.
  Grid(int columns, std::vector<ViewPtr> children, float gap)
      : View(std::move(children)), columns_(std::max(1, columns)), gap_(gap) {}

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    // Cells divide a known width, so in an unbounded parent the width and the cells are 0.
    float width = c.boundedWidth() ? c.maxWidth : 0;
    // The gaps come off before the division: 100 wide, three columns and a gap of 5 give (100 -
    // 10) / 3 = 30.
    float cell = std::max(0.f, (width - gap_ * float(columns_ - 1)) / float(columns_));
    float y = 0;
    for (std::size_t start = 0; start < children_.size(); start += std::size_t(columns_)) {
      float rowHeight = 0;
      std::size_t end = std::min(children_.size(), start + std::size_t(columns_));
      for (std::size_t i = start; i < end; ++i) {
        Size s = children_[i]->layout(Constraints{cell, cell, 0, kInfinity}, ctx);
        children_[i]->setOffset({float(i - start) * (cell + gap_), y});
        rowHeight = std::max(rowHeight, s.height);
      }
      // A gap follows a row if more children come after it, so the last row adds none to the
      // height.
      y += rowHeight + (end < children_.size() ? gap_ : 0);
    }
    return {width, y};
  }

 private:
  int columns_;
  float gap_;
};

// Calls its builder during layout, the first moment the room is known, and keeps the result until
// the room changes. A change replaces the child, so state held in the old subtree goes with it.
class OrientationBuilder final : public View {
 public:
  explicit OrientationBuilder(std::function<ViewPtr(Orientation, Size)> build) : build_(std::move(build)) {}

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    Size room = c.biggest();
    Orientation o = orientationOf(room);
    // built_ is needed besides the size, since builtFor_ means nothing before the first build.
    if (!built_ || room != builtFor_) {
      children_ = {build_(o, room)};
      builtFor_ = room;
      built_ = true;
    }
    Size s = children_[0]->layout(c, ctx);
    children_[0]->setOffset({});
    return s;
  }

 private:
  std::function<ViewPtr(Orientation, Size)> build_;
  Size builtFor_;
  bool built_ = false;
};

}  // namespace

ViewPtr column(std::vector<ViewPtr> children, FlexOptions options) {
  return std::make_shared<Flex>(std::move(children), options, true);
}
ViewPtr row(std::vector<ViewPtr> children, FlexOptions options) {
  return std::make_shared<Flex>(std::move(children), options, false);
}
ViewPtr expanded(ViewPtr child, float flex) { return std::make_shared<Flexible>(child ? child : empty(), flex); }
ViewPtr stack(std::vector<ViewPtr> children, Alignment alignment, bool expand) {
  return std::make_shared<Stack>(std::move(children), alignment, expand);
}
ViewPtr positioned(Placement placement, ViewPtr child) { return std::make_shared<Positioned>(placement, std::move(child)); }
ViewPtr align(Alignment alignment, ViewPtr child) { return std::make_shared<Align>(alignment, std::move(child)); }
ViewPtr center(ViewPtr child) { return align(Alignment::center(), std::move(child)); }
ViewPtr padding(Insets insets, ViewPtr child) { return std::make_shared<Padding>(insets, std::move(child)); }
// Equal minimum and maximum fix a dimension; one not given keeps the default limits. A null child
// becomes empty(), so a bare size works as a spacer.
ViewPtr sized(std::optional<float> width, std::optional<float> height, ViewPtr child) {
  Constraints limits;
  if (width) limits.minWidth = limits.maxWidth = *width;
  if (height) limits.minHeight = limits.maxHeight = *height;
  return constrained(limits, child ? std::move(child) : empty());
}
ViewPtr constrained(Constraints limits, ViewPtr child) { return std::make_shared<Constrained>(limits, std::move(child)); }
ViewPtr wrap(std::vector<ViewPtr> children, float spacing, float runSpacing) {
  return std::make_shared<Wrap>(std::move(children), spacing, runSpacing);
}
ViewPtr grid(int columns, std::vector<ViewPtr> children, float gap) {
  return std::make_shared<Grid>(columns, std::move(children), gap);
}
ViewPtr byOrientation(std::function<ViewPtr(Orientation, Size)> build) {
  return std::make_shared<OrientationBuilder>(std::move(build));
}

}  // namespace engine::ui
