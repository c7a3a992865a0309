// Where the tower stands in its area, and which column a dragged block's picture is over.
#include "screens/tower/tower_area.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(TowerArea, TheColumnCountsFromTheCellLeftOfEachColumn) {
  // 600 wide, 300 high: cells of 20, the tower 100 wide from x = 250.
  const TowerArea area{600, 300};
  ASSERT_FLOAT_EQ(area.cell(), 20);
  ASSERT_FLOAT_EQ(area.left(), 250);
  const std::pair<float, std::int64_t> cases[] = {
      {250, 1},    // the picture's edge on column 0's edge: the block's box starts a column on
      {231, 0},    // in the cell left of column 0
      {229.9f, 0}, // further left, truncated towards zero
      {200, -1},   // two and a half cells left
      {0, -11},    // far left: negative, for the rules to bring back
      {345, 5},    // past the last column
  };
  for (const auto& [left, column] : cases) EXPECT_EQ(area.columnAt(left), column) << "edge at " << left;
}

}  // namespace
}  // namespace orvanta
