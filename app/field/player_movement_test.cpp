#include "field/player_movement.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvanta {
namespace {

using K = FieldKey;
using A = PlayerAnimation;

TEST(KeyboardDirection, LastArrowWinsAndOtherKeysAreIgnored) {
  struct Case {
    std::vector<FieldKey> held;
    std::optional<Vec2> direction;
  };
  const Case cases[] = {
      {{K::up}, Vec2{0, -1}},
      {{K::up, K::right}, Vec2{1, 0}},
      {{K::right, K::up}, Vec2{1, 0}},  // the order of pressing does not matter
      {{K::left, K::down}, Vec2{-1, 0}},
      {{K::up, K::down}, Vec2{0, 1}},
      {{K::other, K::up}, Vec2{0, -1}},
      {{}, Vec2{0, 0}},                 // the last key released: stop
      {{K::other}, std::nullopt},       // a non-arrow still held: keep walking
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyboardDirection(c.held), c.direction) << "keys held: " << c.held.size();
  }
}

TEST(Walking, SpeedFallsWithTheLoadAndRisesWithTheShoe) {
  EXPECT_EQ(initialWalkSpeed, 100);
  EXPECT_EQ(walkSpeedFor(0), 260);
  EXPECT_EQ(walkSpeedFor(50), 160);
  EXPECT_EQ(walkSpeedFor(70), 120);

  const Vec2 from{100, 100};
  EXPECT_EQ(walkStep(from, {1, 0}, 1.0, 260, 1, false), (Vec2{360, 100}));
  EXPECT_EQ(walkStep(from, {0, -1}, 0.5, 160, 1, false), (Vec2{100, 20}));
  EXPECT_DOUBLE_EQ(walkStep(from, {1, 0}, 1.0, 260, 1, true).x, 399);
  EXPECT_DOUBLE_EQ(walkStep(from, {1, 0}, 1.0, 260, 0.75, false).x, 295);
  EXPECT_EQ(walkStep(from, {0, 0}, 1.0, 260, 1, true), from);
}

TEST(Walking, ThePlayerStaysOnTheField) {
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
