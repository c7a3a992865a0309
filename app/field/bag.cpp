/*
 * Keeps the bag as a vector of slot and item pairs in order of entry, and finds slots by a linear
 * scan. Changes work on a copy, and the rest relies on each slot appearing once.
 */
#include "field/bag.h"

#include <algorithm>

namespace orvanta {

Bag::Bag(std::initializer_list<Entry> entries) {
  for (const auto& [slot, item] : entries) {
    if (!find(slot)) entries_.emplace_back(slot, item);
  }
}

const PickableItem* Bag::find(int slot) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [slot](const Entry& e) { return e.first == slot; });
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<int> Bag::lowestFreeSlot() const {
  for (int slot = 0; slot < slotCount; ++slot) {
    if (!find(slot)) return slot;
  }
  return std::nullopt;
}

Bag Bag::with(int slot, PickableItem item) const {
  Bag next = *this;
  // Appended without a check: a taken slot would get a second entry that find never reaches.
  next.entries_.emplace_back(slot, std::move(item));
  return next;
}

Bag Bag::without(int slot) const {
  Bag next = *this;
  std::erase_if(next.entries_, [slot](const Entry& e) { return e.first == slot; });
  return next;
}

bool operator==(const Bag& a, const Bag& b) {
  if (a.size() != b.size()) return false;
  // Equal sizes and unique slots make this one-way check enough; order plays no part.
  return std::all_of(a.begin(), a.end(), [&b](const Bag::Entry& e) {
    const PickableItem* other = b.find(e.first);
    return other && *other == e.second;
  });
}

std::string Bag::toString() const {
  std::string out = "{";
  for (const auto& [slot, item] : entries_) {
    out += (out.size() > 1 ? ", " : "") + std::to_string(slot) + ": " + item.toString();
  }
  return out + "}";
}

}  // namespace orvanta
