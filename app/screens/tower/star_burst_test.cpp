// The celebration's stars: how the burst emits, moves and ends, and the star's outline.
#include "screens/tower/star_burst.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvanta {
namespace {

float distance(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(StarBurst, EmitsTensWhileItRunsThenEmptiesOnceTheLastStarsHaveFallen) {
  StarBurst burst({}, 7);
  EXPECT_FALSE(burst.running());
  burst.start({100, 100});
  burst.advance(1.0 / 60);
  EXPECT_EQ(burst.particles().size(), 10u) << "the first handful at once";
  burst.advance(1);
  const std::size_t afterASecond = burst.particles().size();
  EXPECT_EQ(afterASecond % 10, 0u);
  // 0.15 of the frames emit: about nine handfuls a second.
  EXPECT_GE(afterASecond, 80u);
  EXPECT_LE(afterASecond, 110u);

  burst.advance(2.1);
  EXPECT_FALSE(burst.emitting());
  EXPECT_TRUE(burst.running()) << "the last stars are still falling";
  burst.advance(2.6);
  EXPECT_FALSE(burst.running());
  EXPECT_TRUE(burst.particles().empty());
}

TEST(StarBurst, StarsFlyOutSlowDownAndFallWithinTheirSettings) {
  StarBurstSettings settings;
  StarBurst burst(settings, 11);
  burst.start({0, 0});
  burst.advance(1.0 / 60);
  for (const auto& p : burst.particles()) {
    // One frame: the blast less drag, plus gravity.
    const float speed = distance({p.velocity.x, p.velocity.y - settings.gravity}, {0, 0}) / (1 - settings.drag);
    EXPECT_GE(speed, settings.minBlastForce - 1e-3f);
    EXPECT_LE(speed, settings.maxBlastForce + 1e-3f);
    EXPECT_GE(p.size.width, 20);
    EXPECT_LE(p.size.width, 30);
    EXPECT_FLOAT_EQ(p.size.height, p.size.width / 2);
    EXPECT_NE(std::find(settings.colors.begin(), settings.colors.end(), p.color), settings.colors.end());
  }
  burst.advance(1.5);
  // Drag leaves gravity over drag: every star falls at about 4 pixels a frame.
  for (const auto& p : burst.particles()) {
    if (p.age < 1.4) continue;
    EXPECT_NEAR(p.velocity.y, settings.gravity / settings.drag, 0.5f);
    EXPECT_NEAR(p.velocity.x, 0, 0.5f);
  }
}

TEST(DrawStar, FivePointsOnTheOuterCircleAndFiveCornersOnTheInner) {
  const auto outline = drawStar({30, 15});
  ASSERT_EQ(outline.size(), 11u);
  const engine::Point centre{15, 15};
  EXPECT_EQ(outline.front(), (engine::Point{30, 15})) << "starts at (w, h)";
  for (std::size_t i = 1; i < outline.size(); ++i) {
    EXPECT_NEAR(distance(outline[i], centre), i % 2 ? 15.f : 6.f, 1e-4f) << "point " << i;
  }
  // The inner corners sit half-way round between their outer points.
  EXPECT_NEAR(std::atan2(outline[2].y - 15, outline[2].x - 15), 3.14159265f / 5, 1e-5f);
}

}  // namespace
}  // namespace orvanta
