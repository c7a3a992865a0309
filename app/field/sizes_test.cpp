#include "field/sizes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvanta {
namespace {

TEST(TileSizeAndCameraBounds, KeepTheVisibleAreaOnTheField) {
  struct Case {
    Vec2 viewport;
    double tileSize;
    Rect bounds;
  };
  const Case cases[] = {
      {{1280, 720}, 90, {640, 360, 2510, 2790}},
      {{720, 1280}, 90, {360, 640, 2790, 2510}},
      {{960, 960}, 120, {480, 480, 3720, 3720}},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(tileSizeFor(c.viewport), c.tileSize);
    EXPECT_EQ(cameraBounds(c.viewport, c.tileSize), c.bounds);
  }
}

TEST(SizeTable, EachEntryKeepsTheRatioOfItsFirstRead) {
  Vectors ratio;
  EXPECT_EQ(ratio.ratio, 1);
  ratio.setRatio({1280, 720});
  EXPECT_DOUBLE_EQ(ratio.ratio, 0.75);

  SizeTable table(ratio);
  EXPECT_EQ(table.v64(), (Vec2{48, 48}));
  EXPECT_EQ(table.v196(), (Vec2{147, 147}));
  EXPECT_EQ(table.vratio(), 0.75);

  ratio.setRatio({1920, 1920});  // a later, bigger window
  EXPECT_EQ(table.v64(), (Vec2{48, 48}));
  EXPECT_EQ(table.vratio(), 0.75);
  // An entry read for the first time now takes the ratio of now.
  EXPECT_EQ(table.v32(), (Vec2{64, 64}));
}

TEST(FieldSizing, TakesTheTileSizeOnceAndFollowsResizes) {
  Vectors ratio;
  FieldSizing sizing(ratio);

  EXPECT_EQ(sizing.resize({1280, 720}), std::nullopt);  // before loading: ratio only
  EXPECT_DOUBLE_EQ(ratio.ratio, 0.75);
  EXPECT_FALSE(sizing.tileSizeReady());

  EXPECT_EQ(sizing.fixTileSize({1280, 720}), (Rect{640, 360, 2510, 2790}));
  EXPECT_TRUE(sizing.tileSizeReady());
  EXPECT_THROW(sizing.fixTileSize({1280, 720}), std::logic_error);

  // A smaller window moves the bounds but keeps the day's tile size.
  EXPECT_EQ(sizing.resize({800, 600}), (Rect{400, 300, 2750, 2850}));
  EXPECT_DOUBLE_EQ(sizing.tileSize(), 90);
  EXPECT_DOUBLE_EQ(ratio.ratio, 600.0 / 960);
}

}  // namespace
}  // namespace orvanta
