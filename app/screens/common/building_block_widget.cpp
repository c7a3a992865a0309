/*
 * Turns and packs the chosen block, then draws one picture for each filled cell; a kind that is
 * not found leaves the list empty.
 */
#include "screens/common/building_block_widget.h"

#include <vector>

#include "engine/ui/boxes.h"
#include "tower/building_block.h"

namespace orvanta {

namespace {
constexpr float kInset = 4;
}

engine::ui::ViewPtr BuildingBlockWidget::build() const {
  std::vector<int> cells;
  if (const BuildingBlock* block = availableBlocks().find(blockIndex)) cells = BuildingBlock::pack(block->rotate(rotation));
  return engine::ui::painted([cells = std::move(cells)](engine::Canvas& canvas, engine::Size size) {
    // At 80 wide, side is (80 - 8) / 3 = 24, so cell 5 lands at (52, 28).
    const float side = (size.width - 2 * kInset) / 3;
    if (side <= 0) return;
    for (int cell : cells) {
      const engine::Rect square{kInset + static_cast<float>(cell % 3) * side,
                                kInset + static_cast<float>(cell / 3) * side, side, side};
      canvas.drawImage("assets/images/block.png", square);
    }
  });
}

}  // namespace orvanta
