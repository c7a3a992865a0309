/*
 * Tests PlayerMotion in widening circles: states edited by hand, then a real GameMachine, then
 * keyboardMoves, machine and motion in a loop. Expected positions are worked out from the start at
 * (1575, 2900), the pace of 260 less twice the load, and the size ratio.
 */
#include "field/player_motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "field/game_machine.h"

namespace orvanta {
namespace {

using A = PlayerAnimation;

GameState dayStart(double health = 1.0, bool shoe = false) {
  GameContent record = GameContent::newGame("Ann");
  record.health = health;
  record.goods.set(allGoods::Shoe, shoe);
  return GameState::initial(record, {1280, 720});  // tiles of 90, start at (1575, 2900)
}

TEST(PlayerMotion, WalkSpeedIsAHundredUntilTheFirstStateThenFollowsTheLoad) {
  GameState s = dayStart();
  PlayerMotion motion;
  motion.mount(s);
  // Nothing has called onState yet, so the empty load does not count: it would give 260.
  EXPECT_EQ(motion.walkSpeed(), 100);

  s.speed = {1, 0};
  s.weight = 20;
  // 260 - 2 * 20 is 220, so half a second at ratio 1 covers 110.
  motion.onState(s);
  EXPECT_EQ(motion.walkSpeed(), 220);
  EXPECT_DOUBLE_EQ(motion.advance(0.5, 1, 90).position.x, 1575 + 110);
}

TEST(PlayerMotion, HurtOnEveryHealthChangeAndOnceForADayStartedWounded) {
  GameState s = dayStart(0.8);
  PlayerMotion motion;
  motion.mount(s);

  s.speed = {0, 1};
  EXPECT_TRUE(motion.onState(s));  // 0.8 differs from the full health assumed at first
  s.speed = {0, -1};
  // Only the direction differs from the state before, and 0.8 now compares with 0.8.
  EXPECT_FALSE(motion.onState(s));
  s.health = 0.75;
  EXPECT_TRUE(motion.onState(s));
}

TEST(PlayerMotion, TheShoeAndTheLoadChangeThePace) {
  GameMachine shod(dayStart(1.0, true));
  PlayerMotion fast;
  fast.mount(shod.state());
  auto sub = shod.subscribe([&](const GameState& s) { fast.onState(s); });
  shod.add(GameEvent::pick(PickableItem::normal("A mouldy wood", "wood", 50, 0.4)));
  shod.add(GameEvent::move({-1, 0}));
  // A load of 50 leaves 160, and the Shoe raises it to 184, so one second to the left ends at
  // 1391.
  EXPECT_NEAR(fast.advance(1, 1, 90).position.x, 1575 - 160 * 1.15, 1e-9);
}

// Keyboard, machine and motion together, as the player component wires them, at 60 frames
// a second.
class KeyboardWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    motion.mount(machine.state());
    subscription = machine.subscribe([this](const GameState& s) { motion.onState(s); });
  }

  void hold(std::vector<FieldKey> keys) {
    for (Vec2 move : keyboardMoves(keys)) machine.add(GameEvent::move(move));
  }

  PlayerMotion::Frame walk(double seconds, double ratio = 1) {
    PlayerMotion::Frame frame{};
    // Counts whole frames, so a fraction of a frame is dropped; 0.5 seconds make 30 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frame = motion.advance(1.0 / 60, ratio, 90);
      machine.add(GameEvent::setPosition(frame.position));
    }
    return frame;
  }

  GameMachine machine{dayStart()};
  PlayerMotion motion;
  // Declared last and so destroyed first, while the motion its callback writes to and the machine
  // still exist.
  engine::Subscription subscription;
};

TEST_F(KeyboardWalk, TwoSecondsRightThenStandingThenUpAndIntoTheEdge) {
  hold({FieldKey::right});
  auto frame = walk(2);
  EXPECT_NEAR(frame.position.x, 1575 + 2 * 260, 1e-6);
  EXPECT_EQ(frame.position.y, 2900);
  EXPECT_EQ(frame.pose, (PlayerPose{A::side, true}));
  EXPECT_EQ(machine.state().position, frame.position);
  EXPECT_EQ(frame.priority, 2900);

  hold({FieldKey::other});  // a non-arrow key alone changes nothing
  EXPECT_EQ(motion.direction(), (Vec2{1, 0}));
  hold({});
  frame = walk(0.5);
  EXPECT_NEAR(frame.position.x, 2095, 1e-6);
  EXPECT_EQ(frame.pose, (PlayerPose{A::idleSide, true}));

  hold({FieldKey::up});
  frame = walk(2, 0.75);
  EXPECT_NEAR(frame.position.y, 2900 - 2 * 260 * 0.75, 1e-6);
  EXPECT_EQ(frame.pose, (PlayerPose{A::back, false}));

  hold({FieldKey::down});
  // Four seconds would cover 1040 and reach 3550 from 2510, so the clamp has to stop him.
  frame = walk(4);
  EXPECT_EQ(frame.position.y, 3150);  // the field's bottom edge
  EXPECT_EQ(frame.pose, (PlayerPose{A::front, false}));
}

}  // namespace
}  // namespace orvanta
