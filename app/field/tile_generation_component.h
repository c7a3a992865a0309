// TileGenerationComponent: the ground of the field day. It generates the day's map when
// it loads and keeps tile components only for the screen plus a margin around the camera,
// adding and removing them as the player's state changes (so as he walks), and once
// 10 ms after it appears, so the first tiles are there before the player moves. The
// ground is drawn from the map in chunks (GroundChunks), not tile by tile.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/runtime/timers.h"
#include "engine/state/subscription.h"
#include "engine/world/component.h"
#include "field/ground_chunks.h"
#include "field/terrain_map.h"
#include "field/tile_component.h"
#include "field/tile_streaming.h"

namespace orvanta {

class TileGenerationComponent final : public engine::world::Component {
 public:
  TileGenerationComponent();

  const TerrainMap& tiles() const { return tiles_; }
  // The tile shown at a cell, or null.
  TileComponent* liveTile(GridCell cell) const;
  std::size_t liveCount() const { return streamer_ ? streamer_->liveCount() : 0; }
  const std::optional<TileRange>& boundary() const { return boundary_; }
  const GroundChunks* ground() const { return ground_.get(); }

  // Brings the tile components in line with the camera.
  void updateAccordingPosition();

 protected:
  void onLoad() override;
  void onMount() override;
  void onRemove() override;
  void render(engine::Canvas& canvas) override;

 private:
  void addTile(GridCell cell);

  TerrainMap tiles_;
  std::optional<TileStreamer> streamer_;
  std::unique_ptr<TileArt> art_;
  std::unique_ptr<GroundChunks> ground_;
  std::array<TileComponent*, TerrainMap::cellsPerSide * TerrainMap::cellsPerSide> live_{};
  std::optional<TileRange> boundary_;
  engine::Subscription states_;
  engine::Timer firstUpdate_;
};

}  // namespace orvanta
