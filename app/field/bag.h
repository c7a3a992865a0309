// Bag: what the player carries on a field day, slot number (0..29) to item.
//
// Items keep the order in which they entered the bag (the day summary lists blocks and
// adds up prices in that order), while a new item takes the lowest free slot, so after a
// drop the next item fills the gap. Two bags are equal when the same slots hold the same
// items. A bag is a value: the changes return a new bag and leave this one as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "field/pickable_item.h"

namespace orvanta {

class Bag {
 public:
  static constexpr int slotCount = 30;
  using Entry = std::pair<int, PickableItem>;
  using const_iterator = std::vector<Entry>::const_iterator;

  Bag() = default;
  // Slots in the given order (for tests and hand-made states); a repeated slot keeps its
  // first item.
  Bag(std::initializer_list<Entry> entries);

  // The item in `slot`, or nullptr when the slot is empty.
  const PickableItem* find(int slot) const;
  // The lowest empty slot, or none when all 30 are taken.
  std::optional<int> lowestFreeSlot() const;

  // A copy with `item` in `slot`; the slot must be free.
  Bag with(int slot, PickableItem item) const;
  // A copy without the item of `slot`.
  Bag without(int slot) const;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Entries in the order the items entered the bag.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  friend bool operator==(const Bag& a, const Bag& b);

  // "{0: PickableItem..., 3: PickableItem...}", in bag order.
  std::string toString() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace orvanta
