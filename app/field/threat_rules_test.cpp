/*
 * Checks the threat rules without a world, on one fixed screen and with fixed generator seeds. The
 * placement tests draw many times and hold each result to its range; some also require a wide
 * spread or both ends of the range, so that a rule stuck on one value fails too. The heading and
 * zombie tests compare chosen inputs with worked-out results.
 */
#include "field/threat_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvanta {
namespace {

constexpr double pi = std::numbers::pi;
// The centre is off the origin and the sides differ, so a forgotten centre or swapped axes would
// show in the results.
const ScreenView screen{{1000, 2000}, {1280, 720}};

double degreesBetween(Vec2 a, Vec2 b) {
  double cosine = (a.x * b.x + a.y * b.y) / (a.length() * b.length());
  // Rounding can push the cosine of nearly parallel vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / pi;
}

TEST(ThreatPlacement, ZombiesAndSwarmsStartOneHundredUnitsBeyondAnEdgeOfEveryKind) {
  std::mt19937 random(3);
  int left = 0, right = 0, top = 0, bottom = 0;
  // Each edge expects 100 of the 400 draws with a standard deviation of about 8.7, so the
  // tolerance of 35 below is about four deviations.
  for (int i = 0; i < 400; ++i) {
    Vec2 d = zombiePosition(screen, random) - screen.centre;
    // 740 is 1280 / 2 + 100. The exact comparison works because whole numbers this small pass
    // through adding and subtracting the centre unchanged. Starts at the top or bottom stay within
    // 640 sideways, so x alone tells the two kinds apart.
    if (d.x == -740 || d.x == 740) {
      EXPECT_GE(d.y, -360);
      EXPECT_LT(d.y, 360);
      ++(d.x < 0 ? left : right);
    } else {
      ASSERT_TRUE(d.y == -460 || d.y == 460) << d.x << ", " << d.y;
      EXPECT_GE(d.x, -640);
      EXPECT_LT(d.x, 640);
      ++(d.y < 0 ? top : bottom);
    }
  }
  // Each edge about a quarter of the time.
  for (int edge : {left, right, top, bottom}) EXPECT_NEAR(edge, 100, 35);
}

TEST(ThreatPlacement, ASwarmHeadsForTheScreenCentreWithinTenDegrees) {
  std::mt19937 random(5);
  double widest = 0;
  for (int i = 0; i < 400; ++i) {
    SwarmFlight f = mosquitoDimension(screen, random);
    Vec2 offset = f.startPosition - screen.centre;
    EXPECT_TRUE(std::abs(offset.x) == 740 || std::abs(offset.y) == 460);
    // As fast as it takes to reach the centre in one second.
    EXPECT_NEAR(f.velocity.length(), offset.length(), 1e-9);
    double off = degreesBetween(f.velocity, offset * -1);
    // The small allowance covers rounding in the cosine and its inverse.
    EXPECT_LE(off, 10 + 1e-9);
    widest = std::max(widest, off);
  }
  EXPECT_GT(widest, 8);  // the turn really spreads the swarms
}

TEST(ThreatPlacement, AnAngleIsMeasuredClockwiseFromUpAndIsZeroOnTheAxes) {
  struct Case {
    Vec2 velocity;
    double angle;
  };
  // The case with a y of -1e-9 shows that only an exact zero takes the shortcut: a nearly level
  // heading still comes out close to pi / 2.
  const Case cases[] = {
      {{1, -1}, pi / 4},        // up and right
      {{-1, -1}, -pi / 4},      // up and left
      {{1, 1}, 3 * pi / 4},     // down and right
      {{-1, 1}, 5 * pi / 4},    // down and left: the same heading as -3 pi / 4
      {{3, -1e-9}, std::atan(3 / 1e-9)},
      {{1, 0}, 0},              // straight right, straight down and standing still are
      {{0, 1}, 0},              // all drawn pointing up
      {{0, -1}, 0},
      {{0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(headingAngle(c.velocity), c.angle, 1e-12) << text::of(c.velocity);
  }
}

TEST(ThreatPlacement, GhostsRiseFromTheBottomEdgeDriftingAwayFromTheMiddle) {
  std::mt19937 random(7);
  const double ratio = 0.75;
  for (int i = 0; i < 200; ++i) {
    GhostThrow g = ghostDimension(screen, ratio, random);
    EXPECT_EQ(g.startPosition.y, screen.centre.y + 360);
    double fromMiddle = g.startPosition.x - screen.centre.x;
    EXPECT_LT(std::abs(fromMiddle), 640);
    // One draw sets both: the drift is the place along the edge, scaled.
    EXPECT_NEAR(g.velocity.x, fromMiddle / 1280 * 500 * ratio, 1e-9);
    // Upwards is negative: the slowest throw is -324 and the fastest stays just short of -504, as
    // the draw never reaches 1.
    EXPECT_LE(g.velocity.y, -360 * 0.9);
    EXPECT_GT(g.velocity.y, -360 * 1.4);
    EXPECT_EQ(g.gravity, 180);
  }
}

TEST(ThreatPlacement, ExplosionsFallInsideTheMiddleOfTheScreenWithARadiusOf50To169) {
  std::mt19937 random(9);
  // These start beyond any possible radius, so the first draw replaces both. With 2000 draws over
  // 120 radii, missing either end is very unlikely, which allows exact checks: 50 and 169 at ratio
  // 0.5 are 25 and 84.5.
  double smallest = 1e9, largest = 0;
  for (int i = 0; i < 2000; ++i) {
    Vec2 d = explodeDimension(screen, random) - screen.centre;
    EXPECT_LT(std::abs(d.x), 0.4 * 1280);
    EXPECT_LT(std::abs(d.y), 0.4 * 720);
    double radius = drawExplosionRadius(0.5, random);
    EXPECT_EQ(radius * 2, std::round(radius * 2));  // whole units before the ratio
    smallest = std::min(smallest, radius);
    largest = std::max(largest, radius);
  }
  EXPECT_EQ(smallest, 25);
  EXPECT_EQ(largest, 84.5);
}

TEST(ThreatPlacement, TheExplosionPeriodIsDrawnFromItsDifficultysRange) {
  std::mt19937 random(11);
  for (Difficulty d : {Difficulty::simple, Difficulty::real, Difficulty::tough}) {
    ThreatPace pace = threatPace(d);
    for (int i = 0; i < 100; ++i) {
      double period = drawExplosionPeriod(pace, random);
      EXPECT_GE(period, pace.explosionLow);
      EXPECT_LT(period, pace.explosionHigh);
    }
  }
}

TEST(ZombieRules, AZombieWalksStraightAtThePlayerAndIsGoneBeyondFourFifthsOfAScreen) {
  // The direction is (0.6, 0.8) and the speed 140 x 0.75 = 105, which gives (63, 84).
  EXPECT_EQ(zombieVelocity({0, 0}, {30, 40}, 0.75), (Vec2{63, 84}));
  EXPECT_EQ(zombieVelocity({5, 5}, {5, 5}, 1), (Vec2{0, 0}));  // on the player: stands
  const double f = 0.8;
  EXPECT_FALSE(beyondScreen(screen.centre + Vec2{1024, 576}, screen, f));  // exactly 0.8: still near
  EXPECT_TRUE(beyondScreen(screen.centre + Vec2{1024.5, 0}, screen, f));
  EXPECT_TRUE(beyondScreen(screen.centre + Vec2{0, -576.5}, screen, f));
  // Both distances are inside the limits of 1024 and 576, and the negative x shows that the sign
  // doesn't matter.
  EXPECT_FALSE(beyondScreen(screen.centre + Vec2{-1000, 500}, screen, f));
}

}  // namespace
}  // namespace orvanta
