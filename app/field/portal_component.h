// PortalComponent: the way home. It stands 180 units below where the player starts the
// day. Walking into it pushes the player back a step and asks whether to leave ("Leave");
// the question pauses the world, and the step back means that answering "No" returns to
// play instead of asking again at once. Off screen, an arrow points to it.
#pragma once

#include "engine/world/sprite.h"
#include "field/indicatable.h"

namespace orvanta {

class PortalComponent final : public engine::world::AnimatedSpriteComponent, public Indicatable {
 public:
  static constexpr const char* sheetAsset = "assets/images/portal.png";
  static constexpr const char* leaveOverlay = "Leave";
  // Below the player's starting point, in world units (not scaled).
  static constexpr double belowStart = 180;
  // How far a touch pushes the player back, against his walking direction.
  static constexpr double pushBack = 5;

  PortalComponent() = default;

  GlobalKey globalKey() const override { return globalKey_; }
  bool isActive() const override;
  std::unique_ptr<engine::world::Component> indicatorSprite() const override;
  Vec2 indicatorPosition() const override;

  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;
  void onMount() override;

 private:
  const GlobalKey globalKey_ = newGlobalKey();
};

}  // namespace orvanta
