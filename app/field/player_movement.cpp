/*
 * Holds the walking rules as free functions without stored state: keys become moves, a move and a
 * pace become a step, the step is clamped to the field, and directions choose the pose.
 */
#include "field/player_movement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "field/sizes.h"

namespace orvanta {

namespace {
// Below this a sideways component counts as walking straight up or down.
constexpr double sidewaysThreshold = 0.05;
constexpr double shoeBoost = 1.15;
}  // namespace

std::vector<Vec2> keyboardMoves(std::span<const FieldKey> held) {
  if (held.empty()) return {Vec2{}};
  auto isHeld = [&](FieldKey k) { return std::find(held.begin(), held.end(), k) != held.end(); };
  static constexpr std::array<std::pair<FieldKey, Vec2>, 4> arrows = {{
      {FieldKey::up, {0, -1}},
      {FieldKey::down, {0, 1}},
      {FieldKey::left, {-1, 0}},
      {FieldKey::right, {1, 0}},
  }};
  std::vector<Vec2> moves;
  // Walks the table, not the held keys, so the order of pressing has no effect and a key held
  // twice sends one move.
  for (const auto& [key, v] : arrows) {
    if (isHeld(key)) moves.push_back(v);
  }
  return moves;
}

double walkSpeedFor(double weight) { return 260 - 2 * weight; }

Vec2 walkStep(Vec2 position, Vec2 direction, double dt, double walkSpeed, double ratio, bool hasShoe) {
  return position + direction * (dt * walkSpeed * ratio * (hasShoe ? shoeBoost : 1.0));
}

// std::clamp needs a lower bound not above the upper, so tileSize must not be negative.
Vec2 clampToField(Vec2 position, double tileSize) {
  double side = fieldTiles * tileSize;
  return {std::clamp(position.x, 0.0, side), std::clamp(position.y, 0.0, side)};
}

int depthPriority(double y) { return static_cast<int>(y); }

PlayerPose nextPose(PlayerPose current, Vec2 direction, Vec2 lastDirection) {
  PlayerPose next = current;
  // Sideways is tested first, so a slanted (0.6, 0.8) shows the side pose, while (0.01, 0) matches
  // no branch and keeps the current one.
  if (direction.x > sidewaysThreshold) {
    next = {PlayerAnimation::side, true};
  } else if (direction.x < -sidewaysThreshold) {
    next = {PlayerAnimation::side, false};
  } else if (direction.y < 0) {
    next = {PlayerAnimation::back, false};
  } else if (direction.y > 0) {
    next = {PlayerAnimation::front, false};
  }
  // From the second standing frame on lastDirection is zero too, so no branch matches and the
  // standing pose is carried over.
  if (direction == Vec2{}) {
    // Standing: face where the player walked last; the mirroring stays.
    if (std::abs(lastDirection.x) > sidewaysThreshold) {
      next.animation = PlayerAnimation::idleSide;
    } else if (lastDirection.y > 0) {
      next.animation = PlayerAnimation::idleFront;
    } else if (lastDirection.y < 0) {
      next.animation = PlayerAnimation::idleBack;
    }
  }
  return next;
}

}  // namespace orvanta
