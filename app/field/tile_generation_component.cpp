/*
 * Keeps components for the mapped cells near the camera and draws the ground under them. Loading
 * builds the map and what refers to it; mounting then ties game state changes and a one-off timer
 * to updateAccordingPosition(), which applies the streamer's differences to live_, the table of
 * components by cell.
 */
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
  // The streamer keeps a pointer to tiles_ and no copy, so tiles_ must outlive it. Its live set
  // describes this one map.
  streamer_.emplace(tiles_);
  art_ = std::make_unique<TileArt>(world()->images(), fieldOf(*this).tileSize());
  ground_ = std::make_unique<GroundChunks>(tiles_, *art_);
}

void TileGenerationComponent::onMount() {
  states_ = gameMachineOf(*this).subscribe([this](const GameState&) { updateAccordingPosition(); });
  // In real time: the day's tutorial pauses the world as the field opens, and the ground
  // must show behind it however few frames of world time went by before.
  firstUpdate_ = world()->afterRealTime(engine::milliseconds(10), [this] { updateAccordingPosition(); });
}

void TileGenerationComponent::onRemove() {
  // Both callbacks capture this, so neither may stay registered once the component is gone.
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
      // An emptied slot lets addTile() fill it again when the camera comes back; a stale pointer
      // would make it return early.
      tile = nullptr;
    }
  }
  for (GridCell cell : changes.added) addTile(cell);
}

void TileGenerationComponent::render(engine::Canvas& canvas) {
  // boundary_ is empty until the first update, so no ground is drawn before then.
  if (!ground_ || !boundary_) return;
  const TileRange& r = *boundary_;
  const int n = GroundChunks::cellsPerChunk;
  ground_->draw(canvas, r, {r.left - n, r.right + n, r.top - n, r.bottom + n});
}

void TileGenerationComponent::addTile(GridCell cell) {
  auto tile = tiles_.find(cell);
  if (!tile || live_[slot(cell)]) return;
  live_[slot(cell)] = &add(std::make_unique<TileComponent>(tile->type, cell, tile->rotation, *art_));
}

}  // namespace orvanta
