// OrvantaGame: the world of one field day — the garbage mountain, 35 x 35 tiles, seen
// through a camera that follows the player and never shows anything beyond the field.
//
// It is made for each day with the day's GameMachine and the music player, sizes
// everything from the game area, builds the roster when it loads and starts the field
// music; the music stops when the world goes. Threats, pickups, the portal, the arrows
// and the death watch join the roster as they are built.
#pragma once

#include "engine/world/world.h"
#include "field/field_music.h"
#include "field/game_machine.h"
#include "field/game_provider.h"
#include "field/sizes.h"

namespace orvanta {

class OrvantaGame final : public engine::world::World {
 public:
  static constexpr const char* musicAsset = "assets/audio/traversing.mp3";
  static constexpr double musicVolume = 0.3;

  OrvantaGame(engine::Images& images, GameMachine& machine, FieldMusic& music);
  ~OrvantaGame() override;

  GameMachine& gameMachine;

  // Fixes the tile size from the viewport (once; a second call throws std::logic_error)
  // and confines the camera.
  void getTileSize();
  bool tileSizeReady() const { return sizing_.tileSizeReady(); }
  double tileSize() const { return sizing_.tileSize(); }
  // Holds the roster; set once the world has loaded.
  GameProvider* provider() const { return provider_; }

  void onGameResize(engine::Size viewport) override;

 protected:
  void onLoad() override;

 private:
  void confineCamera(Rect bounds);

  FieldMusic& music_;
  FieldSizing sizing_;
  GameProvider* provider_ = nullptr;
};

// The field world a component belongs to.
OrvantaGame& fieldOf(const engine::world::Component& component);

}  // namespace orvanta
