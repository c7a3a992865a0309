/*
 * Checks the arrow geometry as plain arithmetic, with no world or camera: directions against known
 * angles, the screen test at its borders, and the placing by feeding its result back through
 * `indicatorAngle`.
 */
#include "field/indicator_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvanta {
namespace {

constexpr double pi = std::numbers::pi;
// Away from the origin and with unequal coordinates, so that a formula that forgets the centre or
// swaps the axes shows up.
const Vec2 centre{1000, 2000};

TEST(IndicatorGeometry, DirectionsAreClockwiseFromUp) {
  struct Case {
    Vec2 offset;
    double angle;
  };
  // Straight up and the centre itself both come out of atan2 as 0 and are lifted to 2 pi; due left
  // comes out as -pi / 2 and becomes 3 pi / 2.
  const Case cases[] = {
      {{0, -10}, 2 * pi},     {{10, -10}, pi / 4},    {{10, 0}, pi / 2},       {{10, 10}, 3 * pi / 4},
      {{0, 10}, pi},          {{-10, 10}, 5 * pi / 4}, {{-10, 0}, 3 * pi / 2}, {{-10, -10}, 7 * pi / 4},
      {{0, 0}, 2 * pi},  // on the centre itself
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(indicatorAngle(centre + c.offset, centre), c.angle, 1e-12) << text::of(c.offset);
  }
}

TEST(IndicatorGeometry, OnScreenIncludesTheEdges) {
  const Vec2 screen{1280, 720};
  EXPECT_TRUE(onScreen(centre, centre, screen));
  EXPECT_TRUE(onScreen(centre + Vec2{640, -360}, centre, screen));
  EXPECT_TRUE(onScreen(centre + Vec2{-640, 360}, centre, screen));
  EXPECT_FALSE(onScreen(centre + Vec2{640.01, 0}, centre, screen));
  EXPECT_FALSE(onScreen(centre + Vec2{0, -360.01}, centre, screen));
}

// All round the compass, on both screen shapes: the arrow lies on the line toward its
// target, on the edge the line leaves through (32 units in).
TEST(IndicatorGeometry, ArrowsSitWhereTheirLineLeavesTheScreen) {
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{720, 1280}}) {
    double diagonal = diagonalAngle(screen);
    EXPECT_DOUBLE_EQ(diagonal, std::atan(screen.x / screen.y));
    double halfW = screen.x / 2 - 32, halfH = screen.y / 2 - 32;
    // Starts at 1 because directions exclude 0: step 0 would come back as 2 pi.
    for (int step = 1; step <= 360; ++step) {
      double a = 2 * pi * step / 360;
      Vec2 at = indicatorPlace(a, centre, screen, diagonal);
      Vec2 d = at - centre;
      SCOPED_TRACE(text::of(screen) + " at " + std::to_string(step) + " degrees: " + text::of(d));
      // This fixes the line and the branches below fix the edge, so together they settle both
      // coordinates. On the landscape screen the diagonal is about 60.6 degrees, so steps 61 to
      // 119 belong to the right edge.
      EXPECT_NEAR(indicatorAngle(at, centre), a, 1e-9);
      if (a <= diagonal || a >= 2 * pi - diagonal) {
        EXPECT_NEAR(d.y, -halfH, 1e-9);
      } else if (a <= pi - diagonal) {
        EXPECT_NEAR(d.x, halfW, 1e-9);
      } else if (a <= pi + diagonal) {
        EXPECT_NEAR(d.y, halfH, 1e-9);
      } else {
        EXPECT_NEAR(d.x, -halfW, 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace orvanta
