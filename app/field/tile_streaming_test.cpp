/*
 * Checks the range arithmetic and the streamer's bookkeeping with one screen and tile size. The
 * streamer tests compare reported changes or the whole live set with cellsOf(), in no particular
 * order. This needs a map with a tile in each cell of the ranges used, since the streamer skips
 * cells without one.
 */
#include "field/tile_streaming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "field/map_generator.h"

namespace orvanta {
namespace {

using ::testing::UnorderedElementsAreArray;

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads stand in orvanta itself;
// in the unnamed namespace they would not be found.
void PrintTo(GridCell c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
void PrintTo(const TileRange& r, std::ostream* os) {
  *os << "[" << r.left << ", " << r.right << ") x [" << r.top << ", " << r.bottom << ")";
}

namespace {

const Vec2 screen{1280, 720};
constexpr double t = 90;

// Every cell of [left, right) x [top, bottom) clipped to the map.
std::vector<GridCell> cellsOf(TileRange r) {
  std::vector<GridCell> cells;
  for (int x = std::max(r.left, 0); x < std::min(r.right, 36); ++x) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, 36); ++y) cells.push_back({x, y});
  }
  return cells;
}

// Reads the live set through isLive(), hence from the streamer's flags, whereas liveCount() reads
// its list.
std::vector<GridCell> liveCells(const TileStreamer& s) {
  std::vector<GridCell> cells;
  for (int x = 0; x < 36; ++x) {
    for (int y = 0; y < 36; ++y) {
      if (s.isLive({x, y})) cells.push_back({x, y});
    }
  }
  return cells;
}

class TileStreamingTest : public ::testing::Test {
 protected:
  // Members are built in the order of declaration, so the map must come before the streamer that
  // points to it.
  TerrainMap map = mapGenerator::getPossibleMap();
  TileStreamer streamer{map};
};

TEST(TileRangeAround, CoversTheScreenAndAMarginOfOneTile) {
  EXPECT_EQ(tileRangeAround({1500, 1500}, screen, t), (TileRange{8, 25, 11, 22}));
  // At the field's top-left corner the range reaches into negative cells.
  EXPECT_EQ(tileRangeAround({640, 360}, screen, t), (TileRange{-1, 16, -1, 9}));
  // Edges that fall exactly on a cell border (here top and bottom) stay there.
  EXPECT_EQ(tileRangeAround({1350, 990}, screen, t), (TileRange{6, 24, 6, 16}));
}

TEST_F(TileStreamingTest, WalkingOneTileRightAndBackSwapsOneColumnEachWay) {
  auto first = streamer.update(tileRangeAround({1500, 1500}, screen, t));
  EXPECT_THAT(first.added, UnorderedElementsAreArray(cellsOf({8, 25, 11, 22})));
  EXPECT_TRUE(first.removed.empty());
  auto before = liveCells(streamer);

  // A step of 90 is one whole tile, so both side edges move by exactly one cell: column 25 comes
  // in and column 8 goes out.
  auto right = streamer.update(tileRangeAround({1590, 1500}, screen, t));
  EXPECT_THAT(right.added, UnorderedElementsAreArray(cellsOf({25, 26, 11, 22})));
  EXPECT_THAT(right.removed, UnorderedElementsAreArray(cellsOf({8, 9, 11, 22})));

  auto back = streamer.update(tileRangeAround({1500, 1500}, screen, t));
  EXPECT_THAT(back.added, UnorderedElementsAreArray(cellsOf({8, 9, 11, 22})));
  EXPECT_THAT(back.removed, UnorderedElementsAreArray(cellsOf({25, 26, 11, 22})));
  EXPECT_THAT(liveCells(streamer), UnorderedElementsAreArray(before));
}

TEST_F(TileStreamingTest, AnUnchangedRangeChangesNothing) {
  streamer.update(tileRangeAround({1500, 1500}, screen, t));
  // The left edge moves from 770 to 780 and the top from 1050 to 1055, still in cells 8 and 11;
  // right and bottom also round as before, so update() returns early.
  auto again = streamer.update(tileRangeAround({1510, 1505}, screen, t));
  EXPECT_TRUE(again.added.empty());
  EXPECT_TRUE(again.removed.empty());
  EXPECT_EQ(streamer.liveCount(), 17u * 11u);
}

TEST_F(TileStreamingTest, NearTheCornersOnlyCellsOfTheMapGoLive) {
  auto corner = streamer.update(tileRangeAround({640, 360}, screen, t));
  EXPECT_THAT(corner.added, UnorderedElementsAreArray(cellsOf({0, 16, 0, 9})));

  auto far = streamer.update(tileRangeAround({2510, 2790}, screen, t));  // bottom-right bound
  // Right is (2510 + 640 + 90) / 90 = 36 and bottom (2790 + 360 + 90) / 90 = 36. The range shares
  // no cell with the first corner's, so all of it counts as added.
  EXPECT_EQ(tileRangeAround({2510, 2790}, screen, t), (TileRange{19, 36, 26, 36}));
  EXPECT_THAT(far.added, UnorderedElementsAreArray(cellsOf({19, 36, 26, 36})));
  EXPECT_THAT(liveCells(streamer), UnorderedElementsAreArray(cellsOf({19, 36, 26, 36})));
}

TEST_F(TileStreamingTest, AJumpOrAShrinkLeavesNoTileOutsideTheRange) {
  streamer.update(tileRangeAround({1500, 1500}, screen, t));
  // The camera jumps five tiles at once, then the window shrinks to a quarter.
  streamer.update(tileRangeAround({1950, 1950}, screen, t));
  EXPECT_THAT(liveCells(streamer), UnorderedElementsAreArray(cellsOf(tileRangeAround({1950, 1950}, screen, t))));

  // The new range, columns 18 to 24 and rows 19 to 23, lies within the old one, so this step can
  // only remove tiles.
  auto shrink = streamer.update(tileRangeAround({1950, 1950}, {320, 180}, t));
  EXPECT_FALSE(shrink.removed.empty());
  EXPECT_THAT(liveCells(streamer),
              UnorderedElementsAreArray(cellsOf(tileRangeAround({1950, 1950}, {320, 180}, t))));
}

}  // namespace
}  // namespace orvanta
