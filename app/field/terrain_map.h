// The ground of one field day: a tile for every grid cell from (0, 0) to (35, 35).
//
// A tile is a type (1 plain ground, 2..5 ground with filled corners) and a rotation in
// quarter turns clockwise. Cells outside the grid have no tile. The map is generated once
// per day and then only read, mostly once per cell on screen per frame, so it is a dense
// grid rather than a tree.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace orvanta {

struct Tile {
  int type = 1;
  int rotation = 0;
  friend bool operator==(const Tile&, const Tile&) = default;
};

struct GridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

class TerrainMap {
 public:
  // Cells 0..cellsPerSide-1 on both axes: the 35 tiles of the field plus the one the
  // far edges reach into.
  static constexpr int cellsPerSide = 36;

  static constexpr bool inside(GridCell c) {
    return c.x >= 0 && c.y >= 0 && c.x < cellsPerSide && c.y < cellsPerSide;
  }

  // The cell's tile, or none outside the grid or where nothing is set yet.
  std::optional<Tile> find(GridCell c) const {
    return inside(c) ? cells_[index(c)] : std::nullopt;
  }
  // Sets the tile of a cell inside the grid.
  void set(GridCell c, Tile t);
  // Number of cells that have a tile.
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t index(GridCell c) {
    return static_cast<std::size_t>(c.y * cellsPerSide + c.x);
  }
  std::array<std::optional<Tile>, cellsPerSide * cellsPerSide> cells_{};
  std::size_t size_ = 0;
};

}  // namespace orvanta
