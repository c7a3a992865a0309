// The terrain's pictures, and the component that stands for one live cell of it (the
// terrain draws its cells from the map, chunk by chunk: see GroundChunks).
//
// "tile.png" is one row of 16 x 16 cells; the cell of type k starts at x = 16 k. A tile is
// plain ground with its type's cell laid over it, turned by its rotation. TileArt bakes
// each (type, rotation) once per tile size, so drawing a tile is one plain copy.
#pragma once

#include <array>
#include <memory>

#include "engine/render/images.h"
#include "engine/world/component.h"
#include "field/terrain_map.h"

namespace orvanta {

class TileArt {
 public:
  static constexpr const char* sheetAsset = "assets/images/tile.png";
  static constexpr int cellPixels = 16;

  TileArt(engine::Images& images, double tileSize) : images_(images), tileSize_(tileSize) {}

  // The baked picture of `tile`; null (and reported once) if the sheet cannot be read.
  std::shared_ptr<engine::Image> picture(Tile tile);
  double tileSize() const { return tileSize_; }

 private:
  engine::Images& images_;
  double tileSize_;
  std::array<std::shared_ptr<engine::Image>, 6 * 4> baked_{};
  bool failed_ = false;
};

class TileComponent final : public engine::world::Component {
 public:
  TileComponent(int tileType, GridCell gridPosition, int tileRotation, TileArt& art);

  const int tileType;
  const GridCell gridPosition;
  const int tileRotation;

 protected:
  void onLoad() override;

 private:
  TileArt& art_;
};

}  // namespace orvanta
