/*
 * Tests collisions through a running world: bodies are added, the world is ticked, and the
 * callbacks each body received are counted. The ticks are needed because collisions are looked for
 * inside World::tick(), after the update.
 */
#include "engine/world/collisions.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/world/hitbox.h"
#include "engine/world/world.h"

namespace engine::world {
namespace {

// A body that counts the frames it touched each other body.
class Body final : public Component {
 public:
  // The centre anchor makes position the middle of the body, which the distances in the tests
  // count on.
  Body(Point at, Size boxSize, HitboxShape shape, CollisionType type) {
    position = at;
    size = boxSize;
    anchor = Anchor::center();
    add(std::make_unique<ShapeHitbox>(shape, boxSize, type));
  }
  void onCollision(Component& other) override { ++hits[&other]; }
  std::map<Component*, int> hits;
};

// The order of the members matters: the world uses images and images uses device, and destruction
// runs the other way round.
struct CollisionWorld : ::testing::Test {
  RenderDevice device;
  Images images{device, Assets("")};
  World world{images};
  void SetUp() override { world.start({800, 600}); }
  Body& body(Point at, Size s, HitboxShape shape, CollisionType type) {
    return world.add(std::make_unique<Body>(at, s, shape, type));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(1.0 / 60);
  }
};

TEST_F(CollisionWorld, BothSidesHearEveryFrameOfAnOverlapWithAnActiveBox) {
  Body& player = body({100, 100}, {40, 40}, HitboxShape::rectangle, CollisionType::passive);
  // Half widths of 20 each reach 40 in all, so centres 30 apart overlap by 10.
  Body& zombie = body({130, 100}, {40, 40}, HitboxShape::rectangle, CollisionType::active);
  Body& far = body({400, 100}, {40, 40}, HitboxShape::rectangle, CollisionType::active);
  frames(3);
  EXPECT_EQ(player.hits[&zombie], 3);
  EXPECT_EQ(zombie.hits[&player], 3);
  EXPECT_TRUE(far.hits.empty());
  zombie.position = {300, 100};
  frames(2);
  EXPECT_EQ(player.hits[&zombie], 3);
}

TEST_F(CollisionWorld, TwoPassiveBoxesNeverCollide) {
  Body& a = body({100, 100}, {40, 40}, HitboxShape::rectangle, CollisionType::passive);
  // Both are centred on the same point, so nothing but their types keeps them from colliding.
  Body& b = body({100, 100}, {40, 40}, HitboxShape::circle, CollisionType::passive);
  frames(2);
  EXPECT_TRUE(a.hits.empty());
  EXPECT_TRUE(b.hits.empty());
}

TEST_F(CollisionWorld, AHitboxTurnsWithItsComponent) {
  // A tall thin box beside a small one: apart until the tall one lies down across it.
  Body& bar = body({100, 100}, {10, 100}, HitboxShape::rectangle, CollisionType::active);
  // Upright, the bar spans x 95..105 and the box 135..145. Lying down, the bar reaches 50..150.
  Body& box = body({140, 100}, {10, 10}, HitboxShape::rectangle, CollisionType::passive);
  frames(1);
  EXPECT_TRUE(box.hits.empty());
  bar.angle = float(std::numbers::pi / 2);
  frames(1);
  EXPECT_EQ(box.hits[&bar], 1);
  // Turned by 45 degrees its upper end reaches up and to the right.
  bar.angle = float(std::numbers::pi / 4);
  // The bar's upper end is now at about (135, 65), inside the box's 133..143 by 57..67. A turn the
  // other way would put that end on the left and miss.
  box.position = {138, 62};
  frames(1);
  EXPECT_EQ(box.hits[&bar], 2);
}

TEST_F(CollisionWorld, CirclesCollideByDistanceNotByTheirBounds) {
  Body& square = body({100, 100}, {40, 40}, HitboxShape::rectangle, CollisionType::passive);
  // Bounds overlap the square's corner, the circle itself does not.
  Body& ball = body({136, 136}, {20, 20}, HitboxShape::circle, CollisionType::active);
  frames(1);
  EXPECT_TRUE(ball.hits.empty());
  // The centre is now 5 beyond the square's right edge at x 120, less than the radius of 10.
  ball.position = {125, 100};
  frames(1);
  EXPECT_EQ(ball.hits[&square], 1);
}

TEST_F(CollisionWorld, AComponentMayRemoveItselfInItsCallback) {
  struct Pickup final : Component {
    Pickup() {
      position = {100, 100};
      size = {20, 20};
      add(std::make_unique<ShapeHitbox>(HitboxShape::rectangle, Size{20, 20}, CollisionType::active));
    }
    // Called in the middle of the sweep, where this only marks the component.
    void onCollision(Component&) override { removeFromParent(); }
  };
  body({110, 110}, {40, 40}, HitboxShape::rectangle, CollisionType::passive);
  world.add(std::make_unique<Pickup>());
  frames(2);
  // The first tick's removal step took out the pickup together with its hitbox, leaving the other
  // body and its box.
  EXPECT_EQ(world.children().size(), 1u);
  EXPECT_EQ(world.collisions().size(), 1u);
}

}  // namespace
}  // namespace engine::world
