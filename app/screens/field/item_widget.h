// ItemWidget: one slot of the bag, a square with a rounded frame (bold white when
// selected, faint otherwise) showing its item: a block's shape, a trash item's picture,
// or nothing for an empty slot. Tapping a slot that holds an item runs `onTap`.
#pragma once

#include <functional>

#include "engine/ui/view.h"
#include "field/pickable_item.h"

namespace orvanta {

struct ItemWidget {
  float side = 0;
  const PickableItem* item = nullptr;  // none for an empty slot
  bool selected = false;
  std::function<void()> onTap;

  engine::ui::ViewPtr build() const;
};

}  // namespace orvanta
