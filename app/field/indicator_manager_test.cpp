#include "field/indicator_manager.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <numbers>

#include "field/portal_component.h"
#include "field/testing/field_day_fixture.h"

namespace orvanta {
namespace {

constexpr double pi = std::numbers::pi;

// A target that always wants an arrow, wherever a test puts it.
struct Beacon final : Indicatable {
  Vec2 at;
  GlobalKey key = newGlobalKey();
  GlobalKey globalKey() const override { return key; }
  bool isActive() const override { return false; }
  std::unique_ptr<engine::world::Component> indicatorSprite() const override { return nullptr; }
  Vec2 indicatorPosition() const override { return at; }
};

struct Arrows : FieldDayTest {
  PortalComponent& portal() { return rosterMember<PortalComponent>(*game); }
  const IndicatorComponent* portalArrow() { return indicators().indicatorFor(portal().globalKey()); }

  // Frames until the portal's arrow is shown (or gone), at most 30.
  int framesUntilPortalArrow(bool shown) {
    for (int frame = 1; frame <= 30; ++frame) {
      h->advance(17);
      if ((portalArrow() != nullptr) == shown) return frame;
    }
    return -1;
  }
};

TEST_F(Arrows, ThePortalGetsAnArrowOnlyWhileOffScreenLookedAtEveryTenthFrame) {
  open();
  h->advance(500);
  // The day starts 180 units above the portal: on screen, no arrow.
  EXPECT_EQ(portalArrow(), nullptr);
  EXPECT_EQ(indicators().indicatorCount(), 0u);

  putPlayerAt({1575, 1000});  // far up the mountain
  int frames = framesUntilPortalArrow(true);
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 10);
  const IndicatorComponent* arrow = portalArrow();
  ASSERT_NE(arrow, nullptr);
  // Straight below the camera: on the bottom edge, 32 units in, pointing down.
  Vec2 c = camera();
  EXPECT_NEAR(arrow->position.x, c.x, 1e-3);
  EXPECT_NEAR(arrow->position.y, c.y + 360 - 32, 1e-3);
  EXPECT_NEAR(arrow->angle, pi, 1e-6);
  EXPECT_EQ(arrow->children().size(), 1u);  // the portal's little picture rides inside

  // Back in view it keeps its arrow until the next look, at most ten frames on.
  putPlayerAt({1575, 2900});
  frames = framesUntilPortalArrow(false);
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 10);
}

TEST_F(Arrows, WhileThePlayerWalksTheArrowKeepsToTheScreensEdge) {
  open();
  h->advance(20);
  clearPickupsBut();
  putPlayerAt({1575, 1500});
  ASSERT_GT(framesUntilPortalArrow(true), 0);
  h->keyDown(SDLK_UP);
  for (int frame = 0; frame < 20; ++frame) {
    h->advance(17);
    const IndicatorComponent* arrow = portalArrow();
    ASSERT_NE(arrow, nullptr);
    // Placed where the camera is in the frame shown, not where it was a step before.
    EXPECT_NEAR(arrow->position.y, camera().y + 360 - 32, 1e-3) << "frame " << frame;
  }
  EXPECT_LT(camera().y, 1500 - 50);  // he did walk
}

TEST_F(Arrows, BlocksGetArrowsOnlyWithThePhone) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "with the Phone" : "without the Phone");
    GameContent record = GameContent::newGame("Ann");
    record.goods.set(allGoods::Phone, phone);
    open(record);
    h->advance(20);
    clearPickupsBut();
    auto& far = layBlock(2, {400, 400});
    auto& near = layBlock(0, {1575, 2700});  // on screen from the start
    putPlayerAt({1575, 1000});
    h->advance(400);
    EXPECT_NE(portalArrow(), nullptr);
    EXPECT_EQ(indicators().indicatorFor(far.globalKey()) != nullptr, phone);
    // The near block is now off screen too, below, like the portal.
    EXPECT_EQ(indicators().indicatorFor(near.globalKey()) != nullptr, phone);
    EXPECT_EQ(indicators().indicatorCount(), phone ? 3u : 1u);
  }
}

TEST_F(Arrows, AnArrowSitsOnTheEdgeFacingItsTarget) {
  struct Case {
    const char* name;
    int width, height;
    Vec2 towards;   // from the camera's centre
    Vec2 offset;    // where the arrow sits, from the camera's centre
    double angle;
  };
  const Case cases[] = {
      {"straight right, landscape", 1280, 720, {2000, 0}, {640 - 32, 0}, pi / 2},
      {"straight right, portrait", 720, 1280, {2000, 0}, {360 - 32, 0}, pi / 2},
      {"straight up, landscape", 1280, 720, {0, -2000}, {0, -(360 - 32)}, 2 * pi},
      {"straight left, portrait", 720, 1280, {-2000, 0}, {-(360 - 32), 0}, 3 * pi / 2},
      // Steeper than the screen's diagonal: the right edge, above mid-height.
      {"up and right, landscape", 1280, 720, {1000, -400}, {608, -608 * 0.4}, std::atan(2.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(GameContent::newGame("Ann"), c.width, c.height);
    h->advance(20);
    putPlayerAt({1575, 1575});
    h->advance(20);
    Beacon beacon;
    beacon.at = camera() + c.towards;
    indicators().addTarget(beacon);
    h->advance(200);
    const IndicatorComponent* arrow = indicators().indicatorFor(beacon.key);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->position.x, camera().x + c.offset.x, 1e-2);
    EXPECT_NEAR(arrow->position.y, camera().y + c.offset.y, 1e-2);
    EXPECT_NEAR(arrow->angle, c.angle, 1e-5);
    indicators().removeComponent(beacon.key);
    EXPECT_EQ(indicators().indicatorFor(beacon.key), nullptr);
  }
}

TEST_F(Arrows, AnArrowFollowsAResizedScreen) {
  open();
  h->advance(20);
  putPlayerAt({1575, 1575});
  h->advance(20);
  Beacon beacon;
  beacon.at = camera() + Vec2{3000, 0};
  indicators().addTarget(beacon);
  h->advance(200);
  h->resize(1000, 600);
  h->advance(50);
  const IndicatorComponent* arrow = indicators().indicatorFor(beacon.key);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->gameSize(), (Vec2{1000, 600}));
  EXPECT_NEAR(arrow->diagonalAngle(), std::atan(1000.0 / 600), 1e-9);
  EXPECT_NEAR(arrow->position.x, camera().x + 500 - 32, 1e-2);
  indicators().removeComponent(beacon.key);
}

}  // namespace
}  // namespace orvanta
