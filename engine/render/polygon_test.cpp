#include "polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using Outline = std::vector<Point>;

float triangleArea(Point a, Point b, Point c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

const Outline square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // clockwise on screen

TEST(Polygon, SignedAreaSaysHowMuchAndWhichWayRound) {
  struct Case {
    std::string name;
    Outline outline;
    float area;
  };
  const Case cases[] = {
      {"clockwise square", square, 100},
      {"the same square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, -100},
      {"a triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
      {"a line", {{0, 0}, {5, 5}}, 0},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(signedArea(c.outline), c.area) << c.name;
}

// Every simple outline is covered once: n - 2 triangles of its points whose areas add up
// to its own.
TEST(Polygon, TrianglesCoverASimpleOutlineExactly) {
  struct Case {
    std::string name;
    Outline outline;
  };
  const Case cases[] = {
      {"a convex square", square},
      {"an L, concave", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}},
      {"the L the other way round", {{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}},
      {"a five-pointed star, its notches inwards",
       {{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 91}, {50, 70}, {21, 91}, {32, 57}, {2, 35}, {39, 35}}},
      {"a comb of three teeth", {{0, 0}, {2, 0}, {2, 8}, {4, 8}, {4, 0}, {6, 0}, {6, 8}, {8, 8}, {8, 0}, {10, 0},
                                 {10, 10}, {0, 10}}},
  };
  for (const auto& c : cases) {
    std::vector<int> triangles = triangulate(c.outline);
    ASSERT_EQ(triangles.size(), 3 * (c.outline.size() - 2)) << c.name;
    float covered = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_GE(triangles[i + k], 0) << c.name;
        ASSERT_LT(triangles[i + k], int(c.outline.size())) << c.name;
      }
      covered += triangleArea(c.outline[triangles[i]], c.outline[triangles[i + 1]], c.outline[triangles[i + 2]]);
    }
    EXPECT_NEAR(covered, std::abs(signedArea(c.outline)), 1e-2f) << c.name;
  }
}

TEST(Polygon, OutlinesThatCannotBeCutStillGiveTriangles) {
  EXPECT_TRUE(triangulate({}).empty());
  EXPECT_TRUE(triangulate({{0, 0}, {5, 5}}).empty());
  // A bow tie crosses itself: no ear is clean, and the rest is fanned, indices in range.
  const Outline bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  std::vector<int> triangles = triangulate(bowTie);
  EXPECT_EQ(triangles.size(), 6u);
  for (int i : triangles) EXPECT_TRUE(i >= 0 && i < 4);
}

TEST(Polygon, AnOffsetMovesEveryEdgeOutwardsOrInwards) {
  struct Case {
    std::string name;
    Outline outline;
    float distance;
    Outline moved;
  };
  const Outline reversed{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const Case cases[] = {
      {"outwards", square, 1, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"inwards", square, -1, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
      {"outwards, the other way round", reversed, 1, {{-1, -1}, {-1, 11}, {11, 11}, {11, -1}}},
  };
  for (const auto& c : cases) {
    Outline moved = offsetPolygon(c.outline, c.distance, signedArea(c.outline) > 0 ? 1.f : -1.f);
    ASSERT_EQ(moved.size(), c.moved.size()) << c.name;
    for (std::size_t i = 0; i < moved.size(); ++i) {
      EXPECT_NEAR(moved[i].x, c.moved[i].x, 1e-4f) << c.name << ", corner " << i;
      EXPECT_NEAR(moved[i].y, c.moved[i].y, 1e-4f) << c.name << ", corner " << i;
    }
  }
}

TEST(Polygon, ASharpTipMovesOnlyAFewTimesTheDistance) {
  auto reachOfTip = [](const Outline& spike) {
    Outline moved = offsetPolygon(spike, 1, signedArea(spike) > 0 ? 1.f : -1.f);
    return std::hypot(moved[1].x - spike[1].x, moved[1].y - spike[1].y);
  };
  // A tip of about 10 degrees: its mitre would reach some 11 units out, and stops at 4.
  EXPECT_NEAR(reachOfTip({{0, 0}, {10, 0.9f}, {0, 1.8f}}), 4, 1e-3f);
  // A needle, its sides all but parallel: the tip moves along one side's normal.
  EXPECT_NEAR(reachOfTip({{0, 0}, {100, 0.001f}, {0, 0.002f}}), 1, 1e-3f);
}

// Points of a shape's outline lie on the shape, run clockwise, and the chords between
// them stray from the curve by at most the tolerance.
TEST(Polygon, ShapeOutlinesFollowTheirCurveWithinTheTolerance) {
  const Point centre{50, 40};
  for (float radius : {0.2f, 3.f, 30.f, 300.f}) {
    Outline circle = circlePath(centre, radius, 0.25f);
    ASSERT_GE(circle.size(), 4u) << radius;
    EXPECT_GT(signedArea(circle), 0) << radius;
    float chord = std::hypot(circle[1].x - circle[0].x, circle[1].y - circle[0].y);
    float stray = radius - std::sqrt(radius * radius - chord * chord / 4);
    if (radius > 0.25f) {
      EXPECT_LE(stray, 0.25f + 1e-3f) << radius;
    }
    for (Point p : circle) EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 1e-3f) << radius;
  }

  const Rect box{10, 20, 40, 30};
  EXPECT_EQ(roundedRectPath(box, 0), (Outline{{10, 20}, {50, 20}, {50, 50}, {10, 50}}));
  for (float radius : {4.f, 15.f, 100.f}) {  // 100: no more than half the shorter side
    Outline rounded = roundedRectPath(box, radius, 0.25f);
    float r = std::min(radius, 15.f);
    EXPECT_GT(signedArea(rounded), 0) << radius;
    for (Point p : rounded) {
      EXPECT_TRUE(p.x >= box.x - 1e-3f && p.x <= box.right() + 1e-3f && p.y >= box.y - 1e-3f &&
                  p.y <= box.bottom() + 1e-3f)
          << radius;
      // Inside the corner squares a point sits on the corner's arc.
      float cx = std::clamp(p.x, box.x + r, box.right() - r), cy = std::clamp(p.y, box.y + r, box.bottom() - r);
      if (cx != p.x && cy != p.y) {
        EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1e-3f) << radius;
      }
    }
  }
}

}  // namespace
}  // namespace engine
