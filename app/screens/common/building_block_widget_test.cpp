// The block drawing: which cells of the grid show the block picture, for shapes and turns
// where packing moves the shape.
#include "screens/common/building_block_widget.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/testing/harness.h"
#include "engine/ui/layout.h"

namespace orvanta {
namespace {

using engine::testing::Harness;

class OneBlock : public engine::ui::Screen {
 public:
  explicit OneBlock(BuildingBlockWidget widget) : widget_(widget) {}
  engine::ui::ViewPtr build() override {
    return engine::ui::align(engine::ui::Alignment::topLeft(), engine::ui::sized(kSide, kSide, widget_.build()));
  }
  static constexpr float kSide = 104;  // inner width 96: cells of 32 from (4, 4)

 private:
  BuildingBlockWidget widget_;
};

// The cells whose middle is not the blank background.
std::set<int> drawnCells(Harness& harness) {
  auto picture = harness.screenshot();
  const auto background = picture.at(200, 200);
  std::set<int> cells;
  for (int cell = 0; cell < 9; ++cell) {
    const int x = 4 + (cell % 3) * 32 + 16;
    const int y = 4 + (cell / 3) * 32 + 16;
    if (!(picture.at(x, y) == background)) cells.insert(cell);
  }
  return cells;
}

TEST(BuildingBlockWidget, DrawsThePackedTurnedShapeRowZeroOnTop) {
  struct Case {
    int blockIndex, rotation;
    std::set<int> cells;
  };
  const Case cases[] = {
      {0, 0, {4, 6, 7}},        // small corner as stored
      {2, 0, {6, 7, 8}},        // the straight three lying in the middle row drops to the bottom
      {2, 1, {0, 3, 6}},        // standing, pushed into the left column
      {5, 1, {6, 7}},           // the upright pair turned lies on the bottom row
      {6, 1, {0, 1, 4, 6, 7}},  // the cup turned a quarter: a hole in its left column
      {4, 3, {3, 4, 6, 7}},     // the square is the same in every turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.blockIndex << " turned " << c.rotation);
    Harness harness{{.width = 240, .height = 240}};
    harness.show<OneBlock>(BuildingBlockWidget{c.blockIndex, c.rotation});
    EXPECT_EQ(drawnCells(harness), c.cells);
  }
}

TEST(BuildingBlockWidget, AKindOutsideTheCatalogueDrawsNothing) {
  Harness harness{{.width = 240, .height = 240}};
  harness.show<OneBlock>(BuildingBlockWidget{7, 0});
  EXPECT_TRUE(drawnCells(harness).empty());
}

}  // namespace
}  // namespace orvanta
