// OrderedMap<K, V>: a small map that remembers the order in which keys were first added.
//
// The game record's maps are written to the save file in this order and read back in it,
// and new block kinds are appended at the end, so order is part of a record's value:
// two maps are equal only when they hold the same entries in the same order.
//
// The maps of the game hold a handful of entries, so a flat vector searched from the
// front is both the simplest and the fastest layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvanta {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  // Later duplicates of a key replace the value in the first one's position.
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
  }

  // The value stored under `key`, or nullptr.
  const V* find(const K& key) const {
    auto it = locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool contains(const K& key) const { return find(key) != nullptr; }
  // Throws std::out_of_range for a missing key.
  const V& at(const K& key) const {
    if (const V* value = find(key)) return *value;
    throw std::out_of_range("OrderedMap::at: no such key");
  }
  V valueOr(const K& key, V fallback) const {
    const V* value = find(key);
    return value ? *value : std::move(fallback);
  }

  // Replaces the value of an existing key in place, or appends a new key at the end.
  void set(K key, V value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end()) {
      it->second = std::move(value);
    } else {
      entries_.emplace_back(std::move(key), std::move(value));
    }
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  const_iterator locate(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};

}  // namespace orvanta

template <class K, class V>
struct std::hash<orvanta::OrderedMap<K, V>> {
  std::size_t operator()(const orvanta::OrderedMap<K, V>& map) const noexcept {
    std::size_t seed = map.size();
    for (const auto& [key, value] : map) {
      seed ^= std::hash<K>{}(key) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
      seed ^= std::hash<V>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
  }
};
