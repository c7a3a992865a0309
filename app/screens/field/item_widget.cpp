/*
 * Builds one bag slot from the inside out: content picked by the item's kind, a frame picked by
 * selection, a fixed square around both, and a tap handler only when there is an item.
 */
#include "screens/field/item_widget.h"

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "screens/common/building_block_widget.h"

namespace orvanta {

using namespace engine::ui;

engine::ui::ViewPtr ItemWidget::build() const {
  const engine::Color white = engine::colors::white;
  Decoration frame = selected ? Decoration{.borderColor = white, .borderWidth = 3, .radius = 8}
                              : Decoration{.borderColor = white.withOpacity(0.54f), .borderWidth = 1, .radius = 8};
  ViewPtr content;
  if (item) {
    if (const auto* block = item->asBuilding()) {
      content = BuildingBlockWidget{block->blockIndex, 0}.build();
    } else if (const auto* trash = item->asNormal()) {
      content = padding(Insets::all(6), image("assets/images/" + trash->image + ".png"));
    }
  }
  // With a side of 60, the 4 px padding leaves the frame 52 px.
  ViewPtr slot = sized(side, side, padding(Insets::all(4), decorated(frame, content)));
  return item ? tappable(slot, onTap) : slot;
}

}  // namespace orvanta
