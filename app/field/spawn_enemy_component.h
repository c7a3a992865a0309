// SpawnEnemyComponent: brings the day's threats. Four repeating timers on world time —
// zombies, ghosts, mosquito swarms and explosions, at the pace of the day's difficulty —
// each make one threat under the spawner when they fire, the first one period after the
// field starts; while the world is paused none come. The explosions' period is drawn once
// a day. Zombies are counted: over the difficulty's cap a zombie spawn makes nothing, and
// a zombie that falls behind the screen and goes makes room for another. Chance comes
// from the day's generator.
//
// The threats are the spawner's children but are drawn among the field's other things,
// each by its own depth, so a zombie walks in front of or behind the player.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "core/game_stage.h"
#include "engine/render/images.h"
#include "engine/runtime/timers.h"
#include "engine/world/component.h"
#include "field/threat_rules.h"

namespace orvanta {

class SpawnEnemyComponent final : public engine::world::Component {
 public:
  SpawnEnemyComponent();

  // Zombies about now (made and not yet fallen behind).
  int zombieCount() const { return zombieCount_; }
  // Read from the day's player state when the spawner loads.
  Difficulty difficulty() const { return difficulty_; }
  // Seconds of world time between explosions, drawn when the spawner loads.
  double explosionPeriod() const { return explosionPeriod_; }

  // Where the next threats appear, around what the camera shows now.
  Vec2 zombiePosition();
  GhostThrow ghostDimension();
  SwarmFlight mosquitoDimension();
  Vec2 explodeDimension();

  void onGameResize(engine::Size viewport) override;

 protected:
  void onLoad() override;
  void onRemove() override;
  void render(engine::Canvas& canvas) override;

 private:
  ScreenView screen() const;
  void spawnZombie();
  void spawnGhost();
  void spawnMosquitoes();
  void spawnExplosion();

  std::mt19937* random_ = nullptr;  // the day's chance
  Vec2 size_;  // the viewport
  int zombieCount_ = 0;
  Difficulty difficulty_ = Difficulty::real;
  ThreatPace pace_ = threatPace(Difficulty::real);
  double explosionPeriod_ = 0;
  engine::Timer zombies_, ghosts_, mosquitoes_, explosions_;
  std::vector<std::shared_ptr<engine::Image>> threatPictures_;
  bool picturesPrepared_ = false;
};

}  // namespace orvanta
