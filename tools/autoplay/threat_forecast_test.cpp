// The forecast of what a walk among the threats costs: a zombie's chase and bite, a
// blast's burning time, a mosquito's single sting, and the Jacket's softening.
#include "tools/autoplay/threat_forecast.h"

#include <gtest/gtest.h>

namespace orvanta::autoplay {
namespace {

constexpr double step = 1.0 / 12;

// `seconds` of walking from `from` in `way` at `speed`.
std::vector<Vec2> walk(Vec2 from, Vec2 way, double speed, double seconds) {
  std::vector<Vec2> path;
  for (double t = step; t <= seconds + 1e-9; t += step) path.push_back(from + way * (speed * t));
  return path;
}

TEST(ThreatForecast, AZombieBitesWhoWaitsAndMissesWhoWalksAwayFastEnough) {
  ThreatForecast forecast;
  // 300 units to the right, walking at him, and about to turn toward him again.
  forecast.zombies.push_back({{300, 0}, {-140, 0}, 0.05, 0});
  // It reaches him after 1.4 s, and bites again once it has rested 600 ms.
  EXPECT_DOUBLE_EQ(forecast.walk(walk({}, {}, 0, 1.8), step).damage, 0.01);
  EXPECT_DOUBLE_EQ(forecast.walk(walk({}, {}, 0, 2.5), step).damage, 0.02);
  EXPECT_EQ(forecast.walk(walk({}, {-1, 0}, 260, 6), step).damage, 0);
  // Slower than the zombie, he is caught.
  EXPECT_GT(forecast.walk(walk({}, {-1, 0}, 100, 6), step).damage, 0);
  forecast.damageFactor = 0.7;
  EXPECT_DOUBLE_EQ(forecast.walk(walk({}, {}, 0, 1.8), step).damage, 0.007);
}

TEST(ThreatForecast, ABlastHurtsOnlyWhileItBurnsAndOnce) {
  ThreatForecast forecast;
  forecast.blasts.push_back({{0, 0}, 100, 1.0, 1.55});
  EXPECT_DOUBLE_EQ(forecast.walk(walk({}, {}, 0, 2), step).damage, 0.05);
  // Out of its reach before it burns.
  EXPECT_EQ(forecast.walk(walk({}, {1, 0}, 260, 2), step).damage, 0);
  // Gone before he gets there.
  EXPECT_EQ(forecast.walk(walk({-600, 0}, {1, 0}, 260, 2), step).damage, 0);
}

TEST(ThreatForecast, AMosquitoStingsOnceAndAGhostAtMostOnceASecond) {
  ThreatForecast forecast;
  forecast.mosquitoes.push_back({{-200, 0}, {100, 0}});
  EXPECT_DOUBLE_EQ(forecast.walk(walk({}, {}, 0, 5), step).damage, 0.01);
  forecast.mosquitoes.clear();
  // A ghost hanging over him, neither rising nor falling.
  forecast.ghosts.push_back({{0, 0}, {0, 0}, 0, 0});
  EXPECT_DOUBLE_EQ(forecast.walk(walk({}, {}, 0, 2.5), step).damage, 0.03);
}

}  // namespace
}  // namespace orvanta::autoplay
