// ZombieComponent: a zombie that walks in from beyond the screen and chases the player.
//
// It re-aims at the player every 10 frames and faces the way it walks. Touching the player
// it stops, growls, bites (one hit of `zombieDamage`) and recovers 600 ms later in real
// time, so a zombie that stays on the player bites again about every 600 ms, also behind
// a pause. Crowded zombies drift apart. Every 21 frames it checks whether it has fallen
// more than 0.8 screens behind the camera on some axis; then it tells its spawner and
// goes. It is drawn in depth order with the player.
#pragma once

#include <functional>

#include "engine/runtime/timers.h"
#include "engine/world/sprite.h"
#include "field/geometry.h"

namespace orvanta {

class GameMachine;

class ZombieComponent final : public engine::world::AnimatedSpriteComponent {
 public:
  static constexpr const char* sheetAsset = "assets/images/zombie.png";
  static constexpr const char* soundAsset = "assets/audio/zombie.mp3";
  static constexpr double soundVolume = 0.1;
  static constexpr float cellPixels = 32;
  static constexpr engine::world::SpriteAnimation moveAnimation{1, 8, 0.15, true};
  static constexpr engine::world::SpriteAnimation attackAnimation{2, 3, 0.2, true};
  static constexpr int recoveryMs = 600;
  // Beyond this share of the screen from the camera centre a zombie is lost.
  static constexpr double removalDistance = 0.8;

  // `onRemoved` is called when the zombie leaves because it fell behind (not when the day
  // ends).
  ZombieComponent(Vec2 spawnPosition, std::function<void()> onRemoved);

  Vec2 velocity() const { return velocity_; }
  bool isAttacking() const { return isAttacking_; }
  bool isFlipped() const { return flipX; }

  void onGameResize(engine::Size viewport) override;
  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;
  void onMount() override;
  void update(double dt) override;
  void onRemove() override;

 private:
  void attack();

  Vec2 spawnPosition_;
  std::function<void()> onRemoved_;
  GameMachine* machine_ = nullptr;
  Vec2 size_;  // the viewport
  Vec2 velocity_;
  bool isAttacking_ = false;
  int offscreenCounter_ = 0;
  int retargetCounter_ = 10;  // so it aims in its first frame
  engine::Timer recovery_;
};

}  // namespace orvanta
