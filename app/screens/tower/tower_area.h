// The tower area of the construction screen: the room left for the tower once the ground
// strip and the stock are placed, W wide and H high. The tower stands in it, bottom-
// aligned and centred: 5 columns of 11 cells of side c = H / 15, with the goal zone (the
// bottom six layers) outlined in green.
#pragma once

#include <cstdint>

#include "engine/ui/view.h"
#include "tower/tower_state.h"

namespace orvanta {

struct TowerArea {
  static constexpr int columns = 5;
  static constexpr int layers = 11;
  static constexpr int goalLayers = 6;

  float width = 0;   // W
  float height = 0;  // H

  float cell() const { return height / 15; }
  // The tower's left edge within the area.
  float left() const { return (width - height / 3) / 2; }
  // The column a dragged block is over, from the left edge of its picture (area
  // coordinates): one cell is added before dividing, so a picture whose edge lies in the
  // cell left of column k is over column k. Truncated towards zero; it may be negative or
  // past the last column, and the tower rules bring it back.
  std::int64_t columnAt(float imageLeft) const;
};

// The cells of the tower and the preview of the dragged block, with the goal zone's
// outline, drawn over the whole area: built cells in the block picture, cells that may be
// placed tinted green, cells that may not tinted red.
engine::ui::ViewPtr towerCells(const TowerState& state, TowerArea area);

// The soil under the tower: `width` wide and `height` high, as few whole tiles of the
// soil picture as cover it, each stretched to width / n.
engine::ui::ViewPtr groundStrip(float width, float height);

}  // namespace orvanta
