#include "engine/platform/window_place.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

TEST(WindowPlace, ARememberedPlaceIsFittedIntoTheWorkAreaOfTheDisplayItLiesOnMost) {
  // The main display with a task bar along its bottom; a second one to its right, taller,
  // with a dock along its left.
  const std::vector<Display> desk{{{0, 0, 1600, 1000}, {0, 0, 1600, 960}},
                                  {{1600, -200, 1200, 1600}, {1660, -200, 1140, 1600}}};
  struct Case {
    const char* what;
    Rect kept;
    Rect opens;
  } cases[] = {
      {"inside: as it was, x and y each its own", {130, 70, 800, 600}, {130, 70, 800, 600}},
      {"on the second display", {2000, 900, 600, 400}, {2000, 900, 600, 400}},
      {"too large and off every display", {5000, 3000, 30000, 30000}, {0, 0, 1600, 960}},
      {"off every display: centred on the main one", {-5000, 40, 800, 600}, {400, 180, 800, 600}},
      {"under the task bar: moved up", {100, 700, 800, 600}, {100, 360, 800, 600}},
      {"a sliver left on screen: moved in", {-1260, 100, 1280, 720}, {0, 100, 1280, 720}},
      {"across both, mostly the second: into its work area", {1500, 100, 900, 500}, {1660, 100, 900, 500}},
      {"taller than the main display, on it", {100, 50, 800, 3000}, {100, 0, 800, 960}},
      {"behind the dock", {1610, 0, 500, 500}, {1660, 0, 500, 500}},
  };
  for (const auto& c : cases) EXPECT_EQ(fitIntoWorkArea(c.kept, desk), c.opens) << c.what;
  EXPECT_EQ(fitIntoWorkArea({-9000, 5, 800, 600}, {}), (Rect{-9000, 5, 800, 600})) << "no display known";
}

TEST(WindowPlace, APlaceInScreenUnitsOpensAsLargeAfterTheScaleChanged) {
  // The main display at 96 DPI, then at 144; a second one at 192 DPI to its right.
  const std::vector<Display> at96{{{0, 0, 1920, 1080}, {}, 1}, {{1920, 0, 3840, 2160}, {}, 2}};
  const std::vector<Display> at144{{{0, 0, 1920, 1080}, {}, 1.5f}, {{1920, 0, 3840, 2160}, {}, 2}};
  struct Case {
    Rect pixels;  // where the window was, on the displays at96
    Rect units;   // as kept
    Rect after;   // where it opens on the displays at144
  } cases[] = {
      {{10, 20, 1280, 720}, {10, 20, 1280, 720}, {15, 30, 1920, 1080}},
      {{2020, 200, 1600, 900}, {1970, 100, 800, 450}, {2020, 200, 1600, 900}},  // on the second: as it was
      {{1800, 0, 400, 300}, {1860, 0, 200, 150}, {1800, 0, 400, 300}},          // across both, mostly the second
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toScreenUnits(c.pixels, at96), c.units) << c.pixels;
    EXPECT_EQ(fromScreenUnits(c.units, at96), c.pixels) << "back where it was, scales unchanged: " << c.pixels;
    EXPECT_EQ(fromScreenUnits(c.units, at144), c.after) << c.pixels;
  }
  // Off every display: the size for the main display, the place left for fitting.
  EXPECT_EQ(fromScreenUnits({9000, 100, 800, 600}, at144), (Rect{9000, 100, 1200, 900}));
  EXPECT_EQ(toScreenUnits({9000, 100, 800, 600}, at144), (Rect{9000, 100, 800, 600}));
  EXPECT_EQ(fromScreenUnits({10, 10, 800, 600}, {}), (Rect{10, 10, 800, 600})) << "no display known";
}

}  // namespace
}  // namespace engine
