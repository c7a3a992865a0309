#include "field/tile_generation_component.h"

#include <algorithm>
#include <cmath>

#include "field/game_provider.h"
#include "field/map_generator.h"
#include "field/orvanta_game.h"

namespace orvanta {

namespace {
std::size_t slot(GridCell c) { return std::size_t(c.y * TerrainMap::cellsPerSide + c.x); }
}  // namespace

TileGenerationComponent::TileGenerationComponent() { priority = -10; }

TileComponent* TileGenerationComponent::liveTile(GridCell cell) const {
  return TerrainMap::inside(cell) ? live_[slot(cell)] : nullptr;
}

void TileGenerationComponent::onLoad() {
  tiles_ = mapGenerator::getPossibleMap(fieldOf(*this).random());
  streamer_.emplace(tiles_);
  art_ = std::make_unique<TileArt>(world()->images(), fieldOf(*this).tileSize());
}

void TileGenerationComponent::onMount() {
  states_ = gameMachineOf(*this).subscribe([this](const GameState&) { updateAccordingPosition(); });
  firstUpdate_ = world()->after(engine::milliseconds(10), [this] { updateAccordingPosition(); });
}

void TileGenerationComponent::onRemove() {
  states_.cancel();
  firstUpdate_.cancel();
}

void TileGenerationComponent::updateAccordingPosition() {
  if (!isMounted()) return;
  engine::Point centre = world()->camera().centre();
  engine::Size v = world()->viewport();
  boundary_ = tileRangeAround(toVec2(centre), {v.width, v.height}, art_->tileSize());
  TileChanges changes = streamer_->update(*boundary_);
  for (GridCell cell : changes.removed) {
    if (TileComponent*& tile = live_[slot(cell)]) {
      tile->removeFromParent();
      tile = nullptr;
    }
  }
  for (GridCell cell : changes.added) addTile(cell);
  // The ground is painted once per range and shown as one picture while the camera moves
  // within it. Every cell of the map has a tile, so the picture is opaque. The range is one
  // cell wider or narrower depending on where the screen's edges fall; the picture always
  // takes the wider size, so the texture behind it is made once a day (its making is the
  // dearest part of a repaint).
  const TileRange& r = *boundary_;
  auto t = float(art_->tileSize());
  int columns = int(std::ceil(v.width / t)) + 3, rows = int(std::ceil(v.height / t)) + 3;
  int left = std::max(r.left, 0), top = std::max(r.top, 0);
  int right = std::min(left + columns, TerrainMap::cellsPerSide), bottom = std::min(top + rows, TerrainMap::cellsPerSide);
  cacheChildren({float(left) * t, float(top) * t, float(std::max(0, right - left)) * t, float(std::max(0, bottom - top)) * t},
                engine::colors::black);
}

void TileGenerationComponent::addTile(GridCell cell) {
  auto tile = tiles_.find(cell);
  if (!tile || live_[slot(cell)]) return;
  live_[slot(cell)] = &add(std::make_unique<TileComponent>(tile->type, cell, tile->rotation, *art_));
}

}  // namespace orvanta
