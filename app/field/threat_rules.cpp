/*
 * Works out the pace, placement and motion of threats as plain functions of their arguments. The
 * caller's generator is the only thing they change, and each draw advances it. Draws sit in
 * separate statements, so the same seed and the same calls give the same results.
 */
#include "field/threat_rules.h"

#include <cmath>
#include <numbers>

#include "field/field_random.h"

namespace orvanta {

ThreatPace threatPace(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple: return {5, 2, 6, 2.5, 5, 10};
    case Difficulty::real: return {2, 1, 3, 1.2, 2.5, 20};
    case Difficulty::tough: return {1, 0.5, 1.5, 0.7, 1.2, 40};
  }
  // Reached by a value that matches no case, which then gets the pace of real.
  return threatPace(Difficulty::real);
}

double drawExplosionPeriod(const ThreatPace& pace, std::mt19937& random) {
  return pace.explosionLow + (pace.explosionHigh - pace.explosionLow) * uniform(random);
}

Vec2 edgeOffset(Vec2 viewport, std::mt19937& random) {
  // Not scaled by the ratio: a fixed margin beyond the edge.
  constexpr double margin = 100;
  bool side = uniform(random) < 0.5;
  bool far = uniform(random) < 0.5;  // right, or bottom
  double along = uniform(random) - 0.5;
  // For 1280 x 720 a side start has x at 740 or -740 and y from -360 up to 360.
  if (side) return {far ? viewport.x / 2 + margin : -(viewport.x / 2 + margin), along * viewport.y};
  return {along * viewport.x, far ? viewport.y / 2 + margin : -(viewport.y / 2 + margin)};
}

Vec2 zombiePosition(const ScreenView& screen, std::mt19937& random) {
  return screen.centre + edgeOffset(screen.size, random);
}

GhostThrow ghostDimension(const ScreenView& screen, double ratio, std::mt19937& random) {
  // One draw sets both the sideways drift and the starting place, so a ghost thrown from
  // the left half drifts left and one from the right half drifts right.
  double u = uniform(random);
  double lift = uniform(random);
  double w = screen.size.x, h = screen.size.y;
  // Under constant gravity the rise is speed squared over twice the gravity: 0.405 of the screen's
  // height at the slowest throw and just short of 0.98 at the fastest.
  return {
      {(u - 0.5) * 500 * ratio, -(h / 2) * (0.9 + 0.5 * lift)},
      {screen.centre.x + (u - 0.5) * w, screen.centre.y + h / 2},
      h / 4,
  };
}

SwarmFlight mosquitoDimension(const ScreenView& screen, std::mt19937& random) {
  Vec2 offset = edgeOffset(screen.size, random);
  double turn = (uniform(random) * 20 - 10) * std::numbers::pi / 180;
  Vec2 toCentre = offset * -1;
  double c = std::cos(turn), s = std::sin(turn);
  // Turning keeps the length, so the speed equals the distance to the centre: 740 units away gives
  // 740 a second.
  return {screen.centre + offset, {toCentre.x * c - toCentre.y * s, toCentre.x * s + toCentre.y * c}};
}

std::vector<Vec2> swarmOffsets(double ratio, std::mt19937& random) {
  int count = 2 + uniformIndex(random, 2);
  std::vector<Vec2> offsets;
  for (int i = 0; i < count; ++i) {
    double u = uniform(random);
    double v = uniform(random);
    offsets.push_back(Vec2{350 * u, 350 * v} * ratio);
  }
  return offsets;
}

double headingAngle(Vec2 velocity) {
  double dx = velocity.x, dy = velocity.y;
  // This also keeps the division below from meeting a zero dy.
  if (dx == 0 || dy == 0) return 0;
  // World y grows downwards, hence the minus. The arctangent covers only upward headings, so
  // downward ones get half a turn more: (1, 1) gives -pi/4, then 3 pi/4.
  double angle = std::atan(dx / -dy);
  return dy > 0 ? angle + std::numbers::pi : angle;
}

Vec2 explodeDimension(const ScreenView& screen, std::mt19937& random) {
  double u = uniform(random);
  double v = uniform(random);
  return {screen.centre.x + 0.8 * (u - 0.5) * screen.size.x, screen.centre.y + 0.8 * (v - 0.5) * screen.size.y};
}

double drawExplosionRadius(double ratio, std::mt19937& random) { return (uniformIndex(random, 120) + 50) * ratio; }

Vec2 zombieVelocity(Vec2 zombie, Vec2 player, double ratio) { return (player - zombie).unit() * (zombieSpeed * ratio); }

bool beyondScreen(Vec2 point, const ScreenView& screen, double fraction) {
  // Being too far along one axis is enough, and a point exactly at the limit still counts as near.
  Vec2 d = point - screen.centre;
  return std::abs(d.x) > fraction * screen.size.x || std::abs(d.y) > fraction * screen.size.y;
}

}  // namespace orvanta
