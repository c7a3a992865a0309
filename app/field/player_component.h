// PlayerComponent: the man walking the mountain. He walks the way the day's GameMachine
// says (arrow keys and the drag control send the direction), reports where he is every
// frame, stays on the field, is drawn over what lies behind him, and flashes red with a
// spray of drops when his health changes. The camera follows him.
#pragma once

#include "engine/runtime/timers.h"
#include "engine/state/subscription.h"
#include "engine/world/sprite.h"
#include "field/player_motion.h"

namespace orvanta {

class GameMachine;

class PlayerComponent final : public engine::world::AnimatedSpriteComponent {
 public:
  static constexpr const char* sheetAsset = "assets/images/main_ch.png";
  static constexpr float framePixels = 96;
  static constexpr double walkStepTime = 0.03;

  PlayerComponent() = default;

  Vec2 direction() const { return motion_.direction(); }
  // Shoves the player by `offset` (the portal pushes him back out of it).
  void moveBy(Vec2 offset);
  double walkSpeed() const { return motion_.walkSpeed(); }
  PlayerAnimation pose() const { return motion_.pose().animation; }

  void onKeyEvent(const engine::KeyEvent& event) override;

 protected:
  void onLoad() override;
  void onMount() override;
  void update(double dt) override;
  void onRemove() override;

 private:
  void showPose(PlayerPose pose);
  void showHurt();

  GameMachine* machine_ = nullptr;
  PlayerMotion motion_;
  int columns_ = 1;
  engine::Subscription states_;
  engine::Timer untint_;
};

}  // namespace orvanta
