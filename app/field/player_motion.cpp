/*
 * Turns machine states and elapsed time into frames: onState stores direction and pace, and
 * advance uses them until the next state.
 */
#include "field/player_motion.h"

namespace orvanta {

void PlayerMotion::mount(const GameState& current) {
  position_ = current.position;
  hasShoe_ = current.owns(allGoods::Shoe);
}

bool PlayerMotion::onState(const GameState& next) {
  walkSpeed_ = walkSpeedFor(next.weight);
  direction_ = next.speed;
  bool hurt = next.health != lastHealth_;
  lastHealth_ = next.health;
  return hurt;
}

PlayerMotion::Frame PlayerMotion::advance(double dt, double ratio, double tileSize) {
  int priority = depthPriority(position_.y);
  position_ = clampToField(walkStep(position_, direction_, dt, walkSpeed_, ratio, hasShoe_), tileSize);
  pose_ = nextPose(pose_, direction_, lastDirection_);
  // Saved only after nextPose has read it, otherwise the direction walked before a stop would be
  // lost.
  lastDirection_ = direction_;
  return {position_, priority, pose_};
}

}  // namespace orvanta
