/*
 * Turns the camera's view into a range of cells and works out which tiles enter or leave it. The
 * streamer holds its live set twice, as flags for lookup by cell and as a list for the removal
 * pass, and both must change together.
 */
#include "field/tile_streaming.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

TileRange tileRangeAround(Vec2 cameraCentre, Vec2 viewport, double tileSize) {
  double t = tileSize;
  auto cell = [t](double edge, auto round) { return static_cast<int>(round(edge / t)); };
  auto down = [](double v) { return std::floor(v); };
  auto up = [](double v) { return std::ceil(v); };
  // With centre x 1500, width 1280 and tiles of 90, left is 770 / 90 = 8.6, down to 8, and right
  // is 2230 / 90 = 24.8, up to 25.
  return {
      cell(cameraCentre.x - viewport.x / 2 - t, down),
      cell(cameraCentre.x + viewport.x / 2 + t, up),
      cell(cameraCentre.y - viewport.y / 2 - t, down),
      cell(cameraCentre.y + viewport.y / 2 + t, up),
  };
}

TileChanges TileStreamer::update(TileRange boundary) {
  TileChanges changes;
  if (lastBoundary_ == boundary) return changes;

  // Only the part of the range that lies on the map can hold tiles.
  constexpr int n = TerrainMap::cellsPerSide;
  for (int x = std::max(boundary.left, 0); x < std::min(boundary.right, n); ++x) {
    for (int y = std::max(boundary.top, 0); y < std::min(boundary.bottom, n); ++y) {
      GridCell c{x, y};
      if (live_[index(c)] || !map_->find(c)) continue;
      live_[index(c)] = true;
      liveCells_.push_back(c);
      changes.added.push_back(c);
    }
  }

  std::erase_if(liveCells_, [&](GridCell c) {
    if (boundary.contains(c)) return false;
    live_[index(c)] = false;
    changes.removed.push_back(c);
    return true;
  });

  lastBoundary_ = boundary;
  return changes;
}

}  // namespace orvanta
