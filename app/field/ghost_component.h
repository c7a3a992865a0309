// GhostComponent: a ghost thrown up from the bottom edge of the screen that falls back
// under its own gravity. Touching the player costs `ghostDamage` at most once a second of
// real time. Every 11 frames it checks whether it has fallen more than 2/3 of the screen
// height below the camera centre, and then goes.
#pragma once

#include "engine/runtime/timers.h"
#include "engine/world/sprite.h"
#include "field/threat_rules.h"

namespace orvanta {

class GhostComponent final : public engine::world::SpriteComponent {
 public:
  static constexpr const char* imageAsset = "assets/images/ghost.png";
  static constexpr int coolDownMs = 1000;

  explicit GhostComponent(GhostThrow start);

  Vec2 velocity() const { return velocity_; }
  bool isCoolingDown() const { return isCoolingDown_; }

  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;
  void onMount() override;
  void update(double dt) override;
  void onRemove() override;

 private:
  Vec2 velocity_;
  Vec2 startPosition_;
  double gravity_;
  bool isCoolingDown_ = false;
  int frameCounter_ = 0;
  engine::Timer coolDown_;
};

}  // namespace orvanta
