/*
 * Bakes tile pictures on demand and sets the place and size of one cell's component. A picture is
 * baked at its first request and shared by later ones; after one failed bake every request returns
 * null, even for pictures already baked.
 */
#include "field/tile_component.h"

#include <cmath>
#include <cstdio>

#include "engine/world/baked_image.h"

namespace orvanta {

std::shared_ptr<engine::Image> TileArt::picture(Tile tile) {
  if (tile.type < 1 || tile.type > 5 || failed_) return nullptr;
  // Four slots per type, with the mask keeping the rotation in 0 to 3: type 5 turned by 3 gets
  // slot 23, the last.
  auto& slot = baked_[std::size_t(tile.type * 4 + (tile.rotation & 3))];
  if (slot) return slot;
  int side = int(std::lround(tileSize_));
  const engine::world::CellLayer layers[] = {
      {cellPixels * 1, 0, cellPixels, cellPixels, 0},  // plain ground under every tile
      {cellPixels * tile.type, 0, cellPixels, cellPixels, tile.rotation},
  };
  auto baked = engine::world::bakeImage(images_, sheetAsset, side, side, layers);
  if (!baked) {
    std::fprintf(stderr, "terrain: %s\n", baked.error().c_str());
    failed_ = true;
    return nullptr;
  }
  slot = baked.value();
  return slot;
}

TileComponent::TileComponent(int type, GridCell cell, int rotation, TileArt& art)
    : tileType(type), gridPosition(cell), tileRotation(rotation), art_(art) {}

void TileComponent::onLoad() {
  auto t = float(art_.tileSize());
  position = {float(gridPosition.x) * t, float(gridPosition.y) * t};
  size = {t, t};
  priority = -10;
}

}  // namespace orvanta
