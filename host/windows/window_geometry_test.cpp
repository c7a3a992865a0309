#include "window_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, ScalesPlaceAndSizeToTheMonitorTruncatingTowardZero) {
  struct Case {
    unsigned dpi;
    WindowRect expected;
  };
  const Case cases[] = {
      {96, {10, 10, 1280, 720}},
      {144, {15, 15, 1920, 1080}},
      {120, {12, 12, 1600, 900}},
      {168, {17, 17, 2240, 1260}},  // 17.5 → 17
      {72, {7, 7, 960, 540}},       // 7.5 → 7
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scaledWindowRect({10, 10}, {1280, 720}, c.dpi), c.expected) << c.dpi << " DPI";
  }
}

}  // namespace
