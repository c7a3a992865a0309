// OrderedMap<K, V>: a small map that remembers the order in which keys were first added.
//
// The game record's maps are written to the save file in this order and read back in it,
// and new block kinds are appended at the end, so order is kept everywhere a map is seen:
// iteration, text forms, the save file. It is not part of a map's value, though: two maps
// are equal when they hold the same keys with equal values, whatever order the keys were
// added in, and their hashes agree. Otherwise a record loaded or handed back with its
// entries in another order would count as a change when nothing changed.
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

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&](const Entry& e) {
      const V* other = b.find(e.first);
      return other && *other == e.second;
    });
  }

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
    // Each entry is mixed on its own and the results are added up, so the order of the
    // entries cannot change the sum, while a key paired with another value still does.
    std::size_t sum = map.size();
    for (const auto& [key, value] : map) {
      std::size_t entry = std::hash<K>{}(key);
      entry ^= std::hash<V>{}(value) + 0x9e3779b97f4a7c15ULL + (entry << 6) + (entry >> 2);
      sum += entry * 0xff51afd7ed558ccdULL;
    }
    return sum;
  }
};
