/*
 * Checks the two DPI calculations against tables of worked cases, with no window or monitor
 * needed. The expected numbers are written out rather than computed, so a change in rounding or in
 * the rectangle used shows up as a mismatch.
 */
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

// The window dragged between monitors: the window takes the suggested rectangle, the view
// fills the client area left inside the frame, from its corner, and draws at the new
// monitor's scale.
TEST(WindowGeometry, AWindowOnAMonitorOfAnotherDpiTakesTheSuggestedRectangleAndTheViewTheClientArea) {
  struct Case {
    const char* move;
    WindowRect suggested;
    WindowSize client;
    unsigned dpi;
    DpiLayout expected;
  };
  // The suggested size differs from the client size in each case, so a view built from the
  // suggested rectangle would fail. The negative left edge must come through unscaled.
  const Case cases[] = {
      {"onto a 144-DPI monitor left of the main one", {-2000, 100, 1942, 1136}, {1920, 1080}, 144,
       {{-2000, 100, 1942, 1136}, {0, 0, 1920, 1080}, 144, 1.5f}},
      {"back onto a 96-DPI monitor", {100, 80, 1296, 751}, {1280, 712}, 96,
       {{100, 80, 1296, 751}, {0, 0, 1280, 712}, 96, 1.0f}},
      {"onto a 120-DPI monitor", {2560, 0, 1620, 939}, {1600, 890}, 120,
       {{2560, 0, 1620, 939}, {0, 0, 1600, 890}, 120, 1.25f}},
      {"onto a 168-DPI monitor, squeezed by the frame to nothing", {0, 0, 10, 10}, {0, 0}, 168,
       {{0, 0, 10, 10}, {0, 0, 0, 0}, 168, 1.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    const DpiLayout layout = layoutForDpi(c.suggested, c.client, c.dpi);
    // Compared field by field because DpiLayout, unlike WindowRect, declares no operator==; the
    // float scale gets a comparison that tolerates rounding.
    EXPECT_EQ(layout.window, c.expected.window);
    EXPECT_EQ(layout.view, c.expected.view);
    EXPECT_EQ(layout.dpi, c.expected.dpi);
    EXPECT_FLOAT_EQ(layout.scale, c.expected.scale);
  }
}

}  // namespace
