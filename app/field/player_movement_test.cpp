/*
 * Checks the walking functions one by one on plain values, without a machine or a window. Tables
 * of cases cover the edges, and each expected value can be worked out by hand.
 */
#include "field/player_movement.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvanta {
namespace {

using K = FieldKey;
using A = PlayerAnimation;

// Moves are compared as whole lists, so an extra move or a changed order fails even when the last
// move is right.
TEST(KeyboardMoves, OneMovePerArrowInOrderSoTheLastWinsAndOtherKeysAreIgnored) {
  struct Case {
    std::vector<FieldKey> held;
    std::vector<Vec2> moves;
  };
  const Vec2 up{0, -1}, down{0, 1}, left{-1, 0}, right{1, 0};
  const Case cases[] = {
      {{K::up}, {up}},
      {{K::up, K::right}, {up, right}},
      {{K::right, K::up}, {up, right}},  // the order of pressing does not matter
      {{K::left, K::down}, {down, left}},
      {{K::up, K::down}, {up, down}},
      {{K::other, K::up}, {up}},
      {{}, {Vec2{0, 0}}},                // the last key released: stop
      {{K::other}, {}},                  // a non-arrow still held: keep walking
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyboardMoves(c.held), c.moves) << "keys held: " << c.held.size();
  }
}

TEST(Walking, SpeedFallsWithTheLoadAndRisesWithTheShoe) {
  EXPECT_EQ(initialWalkSpeed, 100);
  EXPECT_EQ(walkSpeedFor(0), 260);
  EXPECT_EQ(walkSpeedFor(50), 160);
  EXPECT_EQ(walkSpeedFor(70), 120);

  const Vec2 from{100, 100};
  EXPECT_EQ(walkStep(from, {1, 0}, 1.0, 260, 1, false), (Vec2{360, 100}));
  // 160 for half a second is 80, and walking up lowers y, so 100 becomes 20.
  EXPECT_EQ(walkStep(from, {0, -1}, 0.5, 160, 1, false), (Vec2{100, 20}));
  // 260 * 1.15 is 299; 1.15 has no exact binary form, hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(walkStep(from, {1, 0}, 1.0, 260, 1, true).x, 399);
  EXPECT_DOUBLE_EQ(walkStep(from, {1, 0}, 1.0, 260, 0.75, false).x, 295);
  // A zero direction cancels the other factors, the Shoe included.
  EXPECT_EQ(walkStep(from, {0, 0}, 1.0, 260, 1, true), from);
}

TEST(Walking, ThePlayerStaysOnTheField) {
  // 35 tiles of 90. The table oversteps each edge and also checks that a point on a corner and one
  // inside come back unchanged.
  const double t = 90;  // the field is 3150 wide and high
  const std::pair<Vec2, Vec2> cases[] = {
      {{-5, 10}, {0, 10}},
      {{10, -0.1}, {10, 0}},
      {{3151, 3200}, {3150, 3150}},
      {{3150, 0}, {3150, 0}},
      {{1575, 2900}, {1575, 2900}},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(clampToField(in, t), out);
}

TEST(Walking, LowerOnScreenIsDrawnLater) {
  // The fraction is cut off, not rounded: 2900.7 gives 2900, and 99.9 gives 99, below 100.
  EXPECT_EQ(depthPriority(2900.7), 2900);
  EXPECT_EQ(depthPriority(0), 0);
  EXPECT_LT(depthPriority(99.9), depthPriority(100.0));
}

TEST(NextPose, FollowsTheDirectionAndStandsFacingTheLastOne) {
  const PlayerPose start{A::idleBack, false};
  struct Case {
    PlayerPose current;
    Vec2 direction, last;
    PlayerPose expected;
  };
  // In the case (0.04, 0.999) the sideways part is under the 0.05 threshold, so the vertical part
  // decides. With both directions zero the pose comes back as it was.
  const Case cases[] = {
      {start, {1, 0}, {0, 0}, {A::side, true}},
      {{A::side, true}, {-1, 0}, {1, 0}, {A::side, false}},
      {{A::side, true}, {0, -1}, {1, 0}, {A::back, false}},
      {{A::side, true}, {0.04, 0.999}, {0, 0}, {A::front, false}},
      {{A::side, true}, {0, 0}, {1, 0}, {A::idleSide, true}},  // mirroring kept while standing
      {{A::front, false}, {0, 0}, {0, 1}, {A::idleFront, false}},
      {{A::back, false}, {0, 0}, {0, -1}, {A::idleBack, false}},
      {{A::idleFront, false}, {0, 0}, {0, 0}, {A::idleFront, false}},
      {{A::front, false}, {0.01, 0}, {0, 1}, {A::front, false}},  // too little to turn
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nextPose(c.current, c.direction, c.last), c.expected)
        << "direction (" << c.direction.x << ", " << c.direction.y << ")";
  }
}

}  // namespace
}  // namespace orvanta
