// OrvantaGame: the world of one field day — the garbage mountain, 35 x 35 tiles, seen
// through a camera that follows the player and never shows anything beyond the field.
//
// It is made for each day with the day's GameMachine and the music player, sizes
// everything from the game area, lays the field out when it loads and starts the field
// music; the music stops when the world goes. The field: the player, the terrain, the
// threats, the drag control, the death watch, the portal, the arrows, 3 or 4 building
// blocks and 40 pieces of trash, the pickups scattered at random over the whole field.
// Every component on it reaches the day's GameMachine through the world, and the roster
// tells who is there by kind.
#pragma once

#include <random>

#include "engine/world/world.h"
#include "field/field_music.h"
#include "field/field_roster.h"
#include "field/game_machine.h"
#include "field/game_provider.h"
#include "field/sizes.h"

namespace orvanta {

class IndicatorManager;

class OrvantaGame final : public engine::world::World {
 public:
  static constexpr const char* musicAsset = "assets/audio/traversing.mp3";
  static constexpr double musicVolume = 0.3;
  static constexpr int trashCount = 40;
  // 3 or 4 building blocks a day.
  static constexpr int fewestBlocks = 3;

  OrvantaGame(engine::Images& images, GameMachine& machine, FieldMusic& music);
  ~OrvantaGame() override;

  GameMachine& gameMachine;

  // Fixes the tile size from the viewport (once; a second call throws std::logic_error)
  // and confines the camera. It sets what its name seems only to read, as the game's
  // rules name this step of loading.
  void getTileSize();
  bool tileSizeReady() const { return sizing_.tileSizeReady(); }
  double tileSize() const { return sizing_.tileSize(); }
  // Holds the day's things; set once the world has loaded.
  GameProvider* provider() const { return provider_; }
  // Who is on the field, by kind.
  FieldRoster& roster() { return roster_; }
  const FieldRoster& roster() const { return roster_; }
  // The field's music and sound effects.
  FieldMusic& audio() { return music_; }
  // The day's arrows; set once the world has loaded.
  IndicatorManager* indicatorManager() const { return indicatorManager_; }
  // Where the day's chance comes from (see field_random.h).
  std::mt19937& random() { return random_; }

  // A building block of kind `blockIndex` dropped from the bag: it lies beside the player,
  // 196 r up and to the left, so that he does not pick it up again at once. Where that
  // would be beyond the field's top or left edge, out of his reach for good, it lies as far
  // below or to the right instead. An arrow points to it like to the day's other blocks.
  void dropBuildingBlock(int blockIndex);

  void onGameResize(engine::Size viewport) override;
  // Death wins: once the death screen is up, nothing else opens over the field.
  void addOverlay(const std::string& name) override;

 protected:
  void onLoad() override;

 private:
  void confineCamera(Rect bounds);

  FieldMusic& music_;
  FieldSizing sizing_;
  FieldRoster roster_;
  GameProvider* provider_ = nullptr;
  IndicatorManager* indicatorManager_ = nullptr;
  std::mt19937 random_;
};

// The field world a component belongs to.
OrvantaGame& fieldOf(const engine::world::Component& component);

}  // namespace orvanta
