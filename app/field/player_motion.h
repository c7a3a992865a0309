// PlayerMotion: the player's walking as the player component runs it, without the
// component. It follows the day's GameMachine states (direction, load, health) and, frame
// by frame, moves the player, keeps him on the field, orders him by depth and picks his
// animation. The component draws what this decides and reports the position back.
#pragma once

#include "field/game_state.h"
#include "field/geometry.h"
#include "field/player_movement.h"

namespace orvanta {

class PlayerMotion {
 public:
  // The player appears: he stands where the current state says, and the Shoe counts from
  // now on.
  void mount(const GameState& current);

  // A new state of the GameMachine (not the initial one): the walking direction and speed
  // follow it. Returns true when the health changed since the last state seen, so the
  // player shows that he is hurt; the first state of a day that starts below full health
  // counts as such a change.
  bool onState(const GameState& next);

  struct Frame {
    Vec2 position;  // where the player is now; to be reported with setPosition
    int priority;   // drawing order
    PlayerPose pose;
  };
  // Advances `dt` seconds at size ratio `ratio` on a field of tiles of side `tileSize`.
  Frame advance(double dt, double ratio, double tileSize);

  // Something shoved the player (the portal pushes him back out of it); the next frame
  // walks on from there and keeps him on the field.
  void moveBy(Vec2 offset) { position_ = position_ + offset; }

  Vec2 direction() const { return direction_; }
  double walkSpeed() const { return walkSpeed_; }
  Vec2 position() const { return position_; }
  PlayerPose pose() const { return pose_; }

 private:
  Vec2 position_;
  Vec2 direction_;
  Vec2 lastDirection_;
  double lastHealth_ = 1.0;
  double walkSpeed_ = initialWalkSpeed;
  bool hasShoe_ = false;
  PlayerPose pose_{PlayerAnimation::idleBack, false};
};

}  // namespace orvanta
