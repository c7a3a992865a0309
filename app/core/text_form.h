// How values print in the text forms of records, states and events:
// numbers as 1 or 2.5 (a whole double keeps its ".0": 5.0), absent values as "null",
// maps as "{k: v, k: v}" in their own order, lists as "[a, b]", enums as "GameStage.shop".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game_stage.h"
#include "ordered_map.h"

namespace orvanta::text {

std::string of(double value);
std::string of(std::int64_t value);
inline std::string of(int value) { return std::to_string(value); }
inline std::string of(bool value) { return value ? "true" : "false"; }
inline std::string of(const std::string& value) { return value; }
inline std::string of(GameStage value) { return toString(value); }
inline std::string of(Difficulty value) { return toString(value); }
inline std::string of(allGoods value) { return toString(value); }

template <class T>
std::string of(const std::optional<T>& value) {
  return value ? of(*value) : "null";
}

template <class T>
std::string of(const std::vector<T>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + of(list[i]);
  return out + "]";
}

template <class Map>
std::string ofEntries(const Map& map) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : map) {
    out += (first ? "" : ", ") + of(key) + ": " + of(value);
    first = false;
  }
  return out + "}";
}

template <class K, class V>
std::string of(const OrderedMap<K, V>& map) {
  return ofEntries(map);
}

template <class K, class V>
std::string of(const std::map<K, V>& map) {
  return ofEntries(map);
}

}  // namespace orvanta::text
