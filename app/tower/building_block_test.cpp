#include "tower/building_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvanta {
namespace {

TEST(BuildingBlock, Catalogue) {
  const auto& blocks = availableBlocks();
  ASSERT_EQ(blocks.size(), 7u);
  const std::vector<std::vector<int>> cells{
      {4, 6, 7}, {4, 7, 8, 6}, {3, 4, 5}, {3, 6, 7, 8}, {3, 4, 6, 7}, {4, 7}, {3, 6, 7, 8, 5}};
  std::int64_t index = 0;
  for (const auto& [key, block] : blocks) {
    EXPECT_EQ(key, index);
    EXPECT_EQ(block.cells, cells[static_cast<std::size_t>(index)]) << "kind " << index;
    ++index;
  }
}

// What every kind looks like, packed, in every rotation (cells in the order the
// operations keep).
TEST(BuildingBlock, PackedShapesInEveryRotation) {
  const std::vector<std::vector<std::vector<int>>> packed{
      // small corner
      {{4, 6, 7}, {3, 7, 4}, {6, 4, 3}, {7, 3, 6}},
      // T
      {{4, 7, 8, 6}, {3, 4, 1, 7}, {7, 4, 3, 5}, {4, 3, 6, 0}},
      // straight three: lying, standing, lying, standing
      {{6, 7, 8}, {6, 3, 0}, {8, 7, 6}, {0, 3, 6}},
      // L
      {{3, 6, 7, 8}, {6, 7, 4, 1}, {8, 5, 4, 3}, {1, 0, 3, 6}},
      // square: the same cells every time
      {{3, 4, 6, 7}, {6, 3, 7, 4}, {7, 6, 4, 3}, {4, 7, 3, 6}},
      // upright pair: standing, lying, standing, lying
      {{3, 6}, {6, 7}, {6, 3}, {7, 6}},
      // cup: turned once or three times the hole faces sideways
      {{3, 6, 7, 8, 5}, {6, 7, 4, 1, 0}, {8, 5, 4, 3, 6}, {1, 0, 3, 6, 7}},
  };
  for (std::int64_t kind = 0; kind < 7; ++kind) {
    for (int rotation = 0; rotation < 4; ++rotation) {
      EXPECT_EQ(BuildingBlock::pack(availableBlocks().at(kind).rotate(rotation)),
                packed[static_cast<std::size_t>(kind)][static_cast<std::size_t>(rotation)])
          << "kind " << kind << ", rotation " << rotation;
    }
  }
}

TEST(BuildingBlock, RotateCounts) {
  const BuildingBlock corner = availableBlocks().at(0);
  EXPECT_EQ(corner.rotate(0), corner.cells);
  EXPECT_EQ(corner.rotate(1), (std::vector<int>{4, 8, 5}));
  EXPECT_EQ(corner.rotate(4), corner.cells);
  EXPECT_EQ(corner.rotate(6), corner.rotate(2));
  EXPECT_EQ(corner.rotate(-1), corner.rotate(3));
  // Cells outside the box fall to the centre once turned.
  EXPECT_EQ((BuildingBlock{{9, -1, 2}}.rotate(1)), (std::vector<int>{4, 4, 0}));
  EXPECT_EQ((BuildingBlock{{9}}.rotate(0)), (std::vector<int>{9}));
}

TEST(BuildingBlock, PackMovesLeftThenDown) {
  EXPECT_EQ(BuildingBlock::pack({1, 2}), (std::vector<int>{3, 4})) << "left, then one row down";
  EXPECT_EQ(BuildingBlock::pack({2, 5, 8}), (std::vector<int>{1, 4, 7})) << "one step only";
  EXPECT_EQ(BuildingBlock::pack({0}), (std::vector<int>{3})) << "one step only";
  EXPECT_EQ(BuildingBlock::pack({}), (std::vector<int>{}));
}

TEST(BuildingBlock, ContainAny) {
  EXPECT_TRUE(containAny({4, 6, 7}, {0, 3, 6}));
  EXPECT_FALSE(containAny({4, 7}, {0, 3, 6}));
  EXPECT_FALSE(containAny({}, {1}));
  EXPECT_FALSE(containAny({1}, {}));
}

}  // namespace
}  // namespace orvanta
