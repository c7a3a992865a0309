/*
 * Moves the ground's pictures between the slots of `chunks_` and the pool `spare_`, and shows
 * those on screen. A draw turns its two cell ranges into chunk spans, empties the slots outside
 * the wider one into the pool, then walks that span and paints where needed. Only that span is
 * walked, so `ahead` has to cover `shown`, or ground on screen stays undrawn.
 */
#include "field/ground_chunks.h"

#include <algorithm>

namespace orvanta {

namespace {

// The chunks a range of cells touches, clamped to the map: first and last column and row.
struct ChunkSpan {
  int left, right, top, bottom;  // inclusive
  bool contains(int column, int row) const { return column >= left && column <= right && row >= top && row <= bottom; }
};

// `right` and `bottom` are exclusive, hence the minus one: columns 3 up to 9 end at cell 8 and
// give chunks 0 to 2. Clamping to the map first keeps the results valid as slots of `chunks_`.
ChunkSpan spanOf(TileRange r) {
  auto chunk = [](int cell, int last) {
    return std::clamp(cell, 0, last) / GroundChunks::cellsPerChunk;
  };
  const int last = TerrainMap::cellsPerSide - 1;
  return {chunk(r.left, last), chunk(r.right - 1, last), chunk(r.top, last), chunk(r.bottom - 1, last)};
}

}  // namespace

engine::Rect GroundChunks::area(int column, int row) const {
  auto t = float(art_.tileSize());
  int first = column * cellsPerChunk, top = row * cellsPerChunk;
  // The last column is cut short where the map's side is no multiple of four: with 21 cells, chunk
  // 5 starts at cell 20 and is one cell wide.
  int columns = std::min(cellsPerChunk, TerrainMap::cellsPerSide - first);
  int rows = std::min(cellsPerChunk, TerrainMap::cellsPerSide - top);
  return {float(first) * t, float(top) * t, float(columns) * t, float(rows) * t};
}

std::unique_ptr<engine::Layer> GroundChunks::takePicture() {
  if (spare_.empty()) {
    ++pictures_;
    auto layer = std::make_unique<engine::Layer>();
    layer->keepAtArtResolution(float(TileArt::cellPixels / art_.tileSize()));
    return layer;
  }
  auto layer = std::move(spare_.back());
  spare_.pop_back();
  // A spare still holds another chunk's ground, so it must not pass for painted.
  layer->invalidate();
  return layer;
}

void GroundChunks::paint(engine::Canvas& canvas, std::unique_ptr<engine::Layer>& chunk, int column, int row) {
  if (!chunk) chunk = takePicture();
  engine::Rect a = area(column, row);
  auto t = float(art_.tileSize());
  ++paints_;
  // Every cell of the map has a tile, so the picture is opaque and shown without blending.
  canvas.paintLayer(*chunk, {a.width, a.height}, engine::colors::black, [&] {
    // Bounded by the cut area, so an edge chunk stops at the map's end. Tiles are placed from the
    // chunk's own corner: cell 5 of chunk 1 lands one tile in.
    for (int y = row * cellsPerChunk; float(y - row * cellsPerChunk) * t < a.height; ++y) {
      for (int x = column * cellsPerChunk; float(x - column * cellsPerChunk) * t < a.width; ++x) {
        auto tile = map_.find({x, y});
        auto picture = tile ? art_.picture(*tile) : nullptr;
        if (picture) canvas.drawImage(*picture, {float(x) * t - a.x, float(y) * t - a.y, t, t});
      }
    }
  });
}

void GroundChunks::draw(engine::Canvas& canvas, TileRange shown, TileRange ahead) {
  ChunkSpan onScreen = spanOf(shown), nearby = spanOf(ahead);
  // Those left behind first, so that the chunks coming in take their pictures.
  for (int row = 0; row < chunksPerSide; ++row) {
    for (int column = 0; column < chunksPerSide; ++column) {
      auto& chunk = chunks_[std::size_t(row * chunksPerSide + column)];
      // The move leaves the slot null, so it no longer counts in `kept` and is painted anew when
      // it comes near again.
      if (chunk && !nearby.contains(column, row)) spare_.push_back(std::move(chunk));
    }
  }
  bool paintedAhead = false;
  for (int row = nearby.top; row <= nearby.bottom; ++row) {
    for (int column = nearby.left; column <= nearby.right; ++column) {
      auto& chunk = chunks_[std::size_t(row * chunksPerSide + column)];
      engine::Rect a = area(column, row);
      bool unpainted = !chunk || canvas.needsPaint(*chunk, {a.width, a.height});
      if (onScreen.contains(column, row)) {
        if (unpainted) paint(canvas, chunk, column, row);
        canvas.drawLayer(*chunk, a);
      } else if (unpainted && !paintedAhead) {
        paint(canvas, chunk, column, row);
        paintedAhead = true;
      }
    }
  }
}

int GroundChunks::kept() const {
  return int(std::count_if(chunks_.begin(), chunks_.end(), [](const auto& c) { return c != nullptr; }));
}

}  // namespace orvanta
