// Which terrain tiles exist as views: only the screen plus a margin of at least one tile on
// every side, out of the whole map. The terrain component asks this rule what to add and
// what to take away whenever the camera may have moved, and owns the views itself.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "field/geometry.h"
#include "field/terrain_map.h"

namespace orvanta {

// A range of cells: left and top inclusive, right and bottom exclusive. It may reach past
// the map (negative near the top-left corner); such cells simply have no tile.
struct TileRange {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  friend bool operator==(const TileRange&, const TileRange&) = default;
  bool contains(GridCell c) const { return c.x >= left && c.x < right && c.y >= top && c.y < bottom; }
};

// The cells around a camera centred at `cameraCentre` over a `viewport`, for tiles of side
// `tileSize`: the screen grown by one tile on every side, rounded outwards to whole cells.
TileRange tileRangeAround(Vec2 cameraCentre, Vec2 viewport, double tileSize);

struct TileChanges {
  std::vector<GridCell> added;    // cells that now need a tile view
  std::vector<GridCell> removed;  // cells whose tile view must go
};

// The set of live tiles of one day's map.
class TileStreamer {
 public:
  explicit TileStreamer(const TerrainMap& map) : map_(&map) {}

  // Moves the live set to `boundary`: every mapped cell inside it that is not live yet is
  // added, and every live cell outside it is removed, however far the range jumped (a
  // resize or a long step may move it by several cells at once).
  TileChanges update(TileRange boundary);

  bool isLive(GridCell c) const { return TerrainMap::inside(c) && live_[index(c)]; }
  std::size_t liveCount() const { return liveCells_.size(); }
  const std::optional<TileRange>& lastBoundary() const { return lastBoundary_; }

 private:
  static std::size_t index(GridCell c) {
    return static_cast<std::size_t>(c.y * TerrainMap::cellsPerSide + c.x);
  }

  const TerrainMap* map_;
  std::array<bool, TerrainMap::cellsPerSide * TerrainMap::cellsPerSide> live_{};
  std::vector<GridCell> liveCells_;
  std::optional<TileRange> lastBoundary_;
};

}  // namespace orvanta
