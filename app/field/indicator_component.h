// IndicatorComponent: the arrow at the screen's edge that points toward a target off
// screen. Made only by the arrow manager, which keeps it while its target is off screen.
// Every frame it moves to where the line from the screen's centre toward the target leaves
// the screen (32 units in) and turns toward the target; the target's little picture rides
// inside it.
#pragma once

#include <memory>

#include "engine/render/images.h"
#include "engine/world/sprite.h"
#include "field/indicatable.h"

namespace orvanta {

class IndicatorComponent final : public engine::world::SpriteComponent {
 public:
  static constexpr const char* arrowAsset = "assets/images/arrow.png";

  // `target` outlives the arrow (see Indicatable).
  explicit IndicatorComponent(const Indicatable& target) : target_(target) {}

  const Indicatable& target() const { return target_; }
  Vec2 gameSize() const { return gameSize_; }
  double diagonalAngle() const { return diagonalAngle_; }

  void onGameResize(engine::Size viewport) override;
  // Placed after the camera moved, so the arrow keeps to the screen's edge in the frame
  // the screen shows while the player walks.
  void onCameraMoved(const engine::world::Camera& camera) override;

 protected:
  void onLoad() override;
  void onMount() override;

  const Indicatable& target_;
  Vec2 gameSize_;
  double diagonalAngle_ = 0;
};

// The picture a target shows inside its arrow: the top-left `sourceSide` pixels of
// `asset`, small, centred in the arrow and turned a quarter clockwise.
std::unique_ptr<engine::world::Component> indicatorPicture(engine::Images& images, const char* asset,
                                                           float sourceSide);

}  // namespace orvanta
