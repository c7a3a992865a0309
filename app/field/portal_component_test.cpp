#include "field/portal_component.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "field/testing/field_day_fixture.h"

namespace orvanta {
namespace {

struct Portal : FieldDayTest {
  PortalComponent& portal() { return rosterMember<PortalComponent>(*game); }

  // Frame by frame, at most `ms`, until the leave question is up.
  bool advanceUntilAsked(int ms) {
    for (int t = 0; t < ms && !game->hasOverlay("Leave"); t += 17) h->advance(17);
    return game->hasOverlay("Leave");
  }
};

TEST_F(Portal, StandsBelowTheStartAcrossTheWay) {
  open();
  h->advance(20);
  EXPECT_EQ(toVec2(portal().position), (Vec2{1575, 2900 + 180}));
  // Its gate is turned a quarter anticlockwise: on screen 160 r wide and 64 r high.
  auto& gate = dynamic_cast<engine::world::ShapeHitbox&>(*portal().children().front());
  engine::Transform t = gate.absoluteTransform();
  engine::Point a = t.apply(engine::Point{0, 0}), b = t.apply(engine::Point{gate.size.width, gate.size.height});
  EXPECT_NEAR(std::abs(a.x - b.x), 160 * 0.75, 1e-3);
  EXPECT_NEAR(std::abs(a.y - b.y), 64 * 0.75, 1e-3);
}

TEST_F(Portal, WalkingInAsksToLeaveAndNoReturnsToPlayWithoutAskingAgain) {
  open();
  h->advance(20);
  clearPickupsBut();
  h->keyDown(SDLK_DOWN);
  ASSERT_TRUE(advanceUntilAsked(3000));
  // The question pauses the world; the portal has pushed him back a step.
  game->pause();
  Vec2 asked = toVec2(player().position);
  h->keyUp(SDLK_DOWN);

  // "No".
  game->removeOverlay("Leave");
  game->resume();
  h->advance(1000);
  EXPECT_FALSE(game->hasOverlay("Leave"));
  EXPECT_EQ(toVec2(player().position), asked);

  // Walking on into it asks again.
  h->keyDown(SDLK_DOWN);
  EXPECT_TRUE(advanceUntilAsked(200));
}

TEST_F(Portal, APlayerStandingInsideIsNotPushedAndIsAskedAgainAtOnce) {
  open();
  h->advance(20);
  clearPickupsBut();
  Vec2 gate = toVec2(portal().position);
  putPlayerAt(gate);
  ASSERT_TRUE(advanceUntilAsked(50));
  game->pause();
  EXPECT_EQ(toVec2(player().position), gate);
  game->removeOverlay("Leave");
  game->resume();
  h->advance(20);
  EXPECT_TRUE(game->hasOverlay("Leave"));
  EXPECT_EQ(toVec2(player().position), gate);
}

}  // namespace
}  // namespace orvanta
