// The ground's picture, composed chunk by chunk. A chunk of 4 x 4 cells is painted once
// into a picture of its own and shown as one copy from then on, so walking over a tile's
// edge repaints nothing. The chunks just beyond the screen are painted ahead, one a frame,
// so that a chunk is ready before it shows (one the screen reaches unpainted is painted at
// once); those further away are let go. A chunk let go hands its picture on to the next
// one painted: a fresh picture is fresh memory, which costs more to make than painting the
// chunk, so the day makes only as many as the screen ever needs at once.
#pragma once

#include <array>
#include <memory>
#include <vector>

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
  // How many chunks near the screen hold a picture, how many pictures have been painted
  // so far, and how many were made for them.
  int kept() const;
  int paints() const { return paints_; }
  int pictures() const { return pictures_; }

 private:
  engine::Rect area(int column, int row) const;
  // Paints a chunk, into a spare picture or a new one if it has none.
  void paint(engine::Canvas& canvas, std::unique_ptr<engine::Layer>& chunk, int column, int row);
  std::unique_ptr<engine::Layer> takePicture();

  const TerrainMap& map_;
  TileArt& art_;
  std::array<std::unique_ptr<engine::Layer>, chunksPerSide * chunksPerSide> chunks_{};
  std::vector<std::unique_ptr<engine::Layer>> spare_;  // let go of, for the next chunk
  int paints_ = 0;
  int pictures_ = 0;
};

}  // namespace orvanta
