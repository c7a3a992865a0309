// BagDialog ("Bag"): the player's bag over the still world — the carried weight against
// the load limit, the 30 slots in 5 rows of 6, and the selected item's description and
// weight with "Drop". A dropped trash item is gone; a dropped block goes back onto the
// field beside the player, with an arrow to it. Closing the bag lets the world run on and
// forgets the selection.
#pragma once

#include <optional>
#include <string>

#include "field/pickable_item.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

// "Weight: 12/50": the carried weight and the load limit, cut to whole numbers.
std::string bagWeightText(double weight, double maxWeight);
// An item's weight as the bag writes it: a block's cell count as a whole number (3), a
// trash item's weight with its decimals, at least one (2.35, 0.7, 3.0).
std::string itemWeightText(const PickableItem& item);

class BagDialog final : public FieldOverlay {
 public:
  static constexpr int rows = 5;
  static constexpr int columns = 6;

  explicit BagDialog(FieldScreen& screen) : screen_(screen) {}
  engine::ui::ViewPtr build() override;

  std::optional<int> selectedIndex() const { return selectedIndex_; }

 private:
  void select(int slot);
  void drop();
  void close();

  FieldScreen& screen_;
  std::optional<int> selectedIndex_;
};

}  // namespace orvanta
