#include "game_stage.h"

namespace orvanta {

namespace {

// An enum read from a damaged file may hold any number; print it rather than index past
// the table.
template <std::size_t N>
std::string textOf(const char* type, const char* const (&names)[N], int value) {
  std::string text = std::string(type) + ".";
  if (value >= 0 && static_cast<std::size_t>(value) < N) return text + names[value];
  return text + std::to_string(value);
}

}  // namespace

std::string toString(GameStage stage) {
  static const char* const names[] = {"cover", "field", "introduction", "tower",
                                      "shop",  "day",   "ending",       "wallet"};
  return textOf("GameStage", names, static_cast<int>(stage));
}

std::string toString(Difficulty difficulty) {
  static const char* const names[] = {"simple", "real", "tough"};
  return textOf("Difficulty", names, static_cast<int>(difficulty));
}

std::string toString(allGoods good) {
  static const char* const names[] = {"Shoe", "Jacket", "Phone", "Basket"};
  return textOf("allGoods", names, static_cast<int>(good));
}

}  // namespace orvanta
