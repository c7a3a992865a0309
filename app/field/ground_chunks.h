// The ground's picture, composed chunk by chunk. A chunk of 4 x 4 cells is painted once
// into a picture of its own and shown as one copy from then on, so walking over a tile's
// edge repaints nothing. The chunks just beyond the screen are painted ahead, one a frame,
// so that a chunk is ready before it shows (one the screen reaches unpainted is painted at
// once); those further away are let go, so the pictures kept stay few.
#pragma once

#include <array>
#include <memory>

#include "engine/render/canvas.h"
#include "engine/render/layer.h"
#include "field/terrain_map.h"
#include "field/tile_component.h"
#include "field/tile_streaming.h"

namespace orvanta {

class GroundChunks {
 public:
  static constexpr int cellsPerChunk = 4;
  static constexpr int chunksPerSide = (TerrainMap::cellsPerSide + cellsPerChunk - 1) / cellsPerChunk;

  // `map` and `art` outlive the chunks.
  GroundChunks(const TerrainMap& map, TileArt& art) : map_(map), art_(art) {}

  // Draws the chunks under `shown` (cells, in the map's own coordinates), painting any not
  // painted yet, and paints at most one more of those under `ahead`; lets go of the rest.
  void draw(engine::Canvas& canvas, TileRange shown, TileRange ahead);
  // How many chunks hold a picture, and how many pictures have been painted so far.
  int kept() const;
  int paints() const { return paints_; }

 private:
  struct Chunk {
    engine::Layer layer;
  };
  engine::Rect area(int column, int row) const;
  void paint(engine::Canvas& canvas, Chunk& chunk, int column, int row);

  const TerrainMap& map_;
  TileArt& art_;
  std::array<std::unique_ptr<Chunk>, chunksPerSide * chunksPerSide> chunks_{};
  int paints_ = 0;
};

}  // namespace orvanta
