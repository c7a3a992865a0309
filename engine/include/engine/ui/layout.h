// The layout views: column and row, stack, centre and alignment, padding, sized and
// constrained boxes, wrap, grid, and layout by orientation.
#pragma once

#include <functional>
#include <optional>

#include "engine/ui/view.h"

namespace engine::ui {

enum class MainAxis { start, center, end, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxis { start, center, end, stretch };

struct FlexOptions {
  MainAxis main = MainAxis::start;
  CrossAxis cross = CrossAxis::center;
  float gap = 0;
  bool fill = false;  // take all the room on the main axis instead of just what the children need
};

ViewPtr column(std::vector<ViewPtr> children, FlexOptions options = {});
ViewPtr row(std::vector<ViewPtr> children, FlexOptions options = {});
// In a column or row: takes a share of the room the others leave.
ViewPtr expanded(ViewPtr child, float flex = 1);

struct Placement {
  std::optional<float> left{}, top{}, right{}, bottom{}, width{}, height{};
};
// Children over one another, the first at the bottom. `expand` makes the stack as big as
// allowed; otherwise it is as big as its largest unplaced child.
ViewPtr stack(std::vector<ViewPtr> children, Alignment alignment = Alignment::topLeft(), bool expand = false);
ViewPtr positioned(Placement placement, ViewPtr child);

ViewPtr align(Alignment alignment, ViewPtr child);
ViewPtr center(ViewPtr child);
ViewPtr padding(Insets insets, ViewPtr child);
// Unset sides take what the child (or the parent's minimum) wants.
ViewPtr sized(std::optional<float> width, std::optional<float> height, ViewPtr child = nullptr);
ViewPtr constrained(Constraints limits, ViewPtr child);
ViewPtr wrap(std::vector<ViewPtr> children, float spacing = 0, float runSpacing = 0);
ViewPtr grid(int columns, std::vector<ViewPtr> children, float gap = 0);

enum class Orientation { portrait, landscape };
// Portrait when the width is at most the height.
inline Orientation orientationOf(Size s) { return s.width <= s.height ? Orientation::portrait : Orientation::landscape; }
// Builds its child when laid out, from the orientation and size of the room it gets.
ViewPtr byOrientation(std::function<ViewPtr(Orientation, Size)> build);

}  // namespace engine::ui
