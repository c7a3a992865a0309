/*
 * Derives the ratio, the square sizes, the tile side and the camera bounds from the viewport.
 */
#include "field/sizes.h"

#include <algorithm>
#include <stdexcept>

namespace orvanta {

Vectors Vectors::instance;

void Vectors::setRatio(Vec2 size) { ratio = std::min(size.x, size.y) / 960; }

Vec2 SizeTable::square(std::optional<Vec2>& slot, double side) const {
  // Filled from the ratio of this moment: side 64 at ratio 0.75 gives 48, and stays 48 after later
  // resizes.
  if (!slot) slot = Vec2{side, side} * source_->ratio;
  return *slot;
}

double SizeTable::vratio() const {
  if (!vratio_) vratio_ = source_->ratio;
  return *vratio_;
}

const SizeTable& cVectors() {
  static const SizeTable table(Vectors::instance);
  return table;
}

double tileSizeFor(Vec2 viewport) { return std::min(viewport.x, viewport.y) / 8; }

Rect cameraBounds(Vec2 viewport, double tileSize) {
  // For 1280 x 720 and tile 90 the side is 3150, so x runs 640 to 2510 and y 360 to 2790.
  double side = fieldTiles * tileSize;
  return {viewport.x / 2, viewport.y / 2, side - viewport.x / 2, side - viewport.y / 2};
}

Rect FieldSizing::fixTileSize(Vec2 viewport) {
  if (tileSize_) throw std::logic_error("the field's tile size is set only once");
  tileSize_ = tileSizeFor(viewport);
  return cameraBounds(viewport, *tileSize_);
}

std::optional<Rect> FieldSizing::resize(Vec2 viewport) {
  ratio_->setRatio(viewport);
  if (!tileSize_) return std::nullopt;
  return cameraBounds(viewport, *tileSize_);
}

}  // namespace orvanta
