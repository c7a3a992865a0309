/*
 * Paints the tower and its soil, and turns a dragged picture's edge into a column. Painting and
 * columnAt both measure with TowerArea's cell() and left(), so a change there moves the drawn
 * cells and the column count together. The tower's painter holds its own copies of the state and
 * area, so a later change to the tower shows only once towerCells is called again.
 */
#include "screens/tower/tower_area.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"

namespace orvanta {

namespace {

constexpr const char* kBlock = "assets/images/block.png";
constexpr float kPreviewTint = 0.4f;
constexpr float kGoalOutline = 3;

bool holds(const TowerState::Preview& preview, std::int64_t column, std::int64_t layer) {
  auto it = preview.find(column);
  return it != preview.end() && std::find(it->second.begin(), it->second.end(), layer) != it->second.end();
}

}  // namespace

std::int64_t TowerArea::columnAt(float imageLeft) const {
  const float c = cell();
  // An area without height has cells of size 0, which cannot be divided by.
  if (c <= 0) return 0;
  // Truncation gives column 0 two cells' width: with cells of 20 and left() at 250, edges between
  // 210 and 250 give 0, and 250 gives 1.
  return static_cast<std::int64_t>(std::trunc((imageLeft - left() + c) / c));
}

engine::ui::ViewPtr towerCells(const TowerState& state, TowerArea area) {
  return engine::ui::sized(area.width, area.height, engine::ui::painted([state, area](engine::Canvas& canvas, engine::Size) {
    const float c = area.cell();
    const float left = area.left();
    for (std::int64_t col = 0; col < TowerArea::columns; ++col) {
      const std::int64_t* built = state.towerBuilt.find(col);
      for (std::int64_t layer = 0; layer < TowerArea::layers; ++layer) {
        // Layers count up from the bottom while y grows downwards: at height 300, layer 0 has its
        // top at 280.
        const engine::Rect square{left + static_cast<float>(col) * c, area.height - static_cast<float>(layer + 1) * c, c, c};
        // The first match wins, so a built cell hides any preview on it.
        if (built && layer < *built) {
          canvas.drawImage(kBlock, square);
        } else if (holds(state.valid, col, layer)) {
          canvas.drawImage(kBlock, square, {.tint = engine::Tint{.color = engine::colors::green, .opacity = kPreviewTint}});
        } else if (holds(state.notvalid, col, layer)) {
          canvas.drawImage(kBlock, square, {.tint = engine::Tint{.color = engine::colors::red, .opacity = kPreviewTint}});
        }
      }
    }
    const float zoneHeight = TowerArea::goalLayers * c;
    canvas.strokeRoundedRect({left, area.height - zoneHeight, TowerArea::columns * c, zoneHeight}, 0, kGoalOutline,
                             engine::colors::green);
  }));
}

engine::ui::ViewPtr groundStrip(float width, float height) {
  return engine::ui::sized(width, height, engine::ui::painted([](engine::Canvas& canvas, engine::Size size) {
    if (size.height <= 0 || size.width <= 0) return;
    // Rounding up narrows the tiles rather than leaving a gap: 100 by 30 gives 4 tiles, each 25
    // wide.
    const int tiles = static_cast<int>(std::ceil(size.width / size.height));
    const float tile = size.width / static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i) {
      canvas.drawImage("assets/images/soil.png", {static_cast<float>(i) * tile, 0, tile, size.height});
    }
  }));
}

}  // namespace orvanta
