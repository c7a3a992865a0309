// How the player walks: the pure rules behind the player component, so they are tested
// without a window. Directions are unit vectors (or zero), y grows downwards.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "field/geometry.h"

namespace orvanta {

// The keys the field cares about; every other key is `other`.
enum class FieldKey { up, down, left, right, other };

// The moves the held keys send, in order, called after every key press or release: one
// for each arrow held, taken Up, Down, Left, Right, so the last one wins and there is no
// diagonal walking by keyboard. No key held at all sends a stop; keys held but none of
// them an arrow send nothing, so the player keeps walking.
std::vector<Vec2> keyboardMoves(std::span<const FieldKey> held);

// Base walking speed in units per second until the first state after the player appears.
inline constexpr double initialWalkSpeed = 100;

// Base walking speed for the carried weight: 260 empty, 160 at 50, 120 at 70.
double walkSpeedFor(double weight);

// Where the player is after `dt` seconds of walking in `direction`: the base speed scaled
// by the size ratio, and by 1.15 with the Shoe.
Vec2 walkStep(Vec2 position, Vec2 direction, double dt, double walkSpeed, double ratio, bool hasShoe);

// Keeps a position on the field, the square [0, 35 t] x [0, 35 t].
Vec2 clampToField(Vec2 position, double tileSize);

// Drawing order by depth: things lower on screen are drawn over higher ones.
int depthPriority(double y);

// The player's six animations: walking and standing, facing down (front), up (back) or
// sideways (the sheet faces left and is mirrored for walking right).
enum class PlayerAnimation { front, back, side, idleFront, idleBack, idleSide };

struct PlayerPose {
  PlayerAnimation animation;
  bool flipped;
  friend bool operator==(const PlayerPose&, const PlayerPose&) = default;
};

// The pose for this frame from the current and the previous frame's direction. Walking
// picks the walking animation of the direction; stopping picks the standing animation of
// the direction walked last; otherwise the pose stays as it is.
PlayerPose nextPose(PlayerPose current, Vec2 direction, Vec2 lastDirection);

}  // namespace orvanta
