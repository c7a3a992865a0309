// GameContent: the saved game, one record per save slot.
//
// A record is a plain value. Changing the game means copying the record and replacing
// fields in the copy (`auto next = record; next.day += 1;`); the maps are values too, so
// the copy never shares them and the previous record stays as it was. Only the global
// machine makes such changes. The field order is the save file's field order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game_stage.h"
#include "ordered_map.h"

namespace orvanta {

struct GameContent {
  std::optional<std::string> name;
  // Absent until chosen on the cover; screens that need one treat absent as real.
  std::optional<Difficulty> difficulty;
  // Whether the tutorial of a stage has been completed.
  OrderedMap<GameStage, bool> hintShown{
      {GameStage::field, false}, {GameStage::tower, false}, {GameStage::shop, false}};
  // Height in cells of each of the five tower columns.
  OrderedMap<std::int64_t, std::int64_t> builtTower{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  // Blocks in stock per block kind; kinds first found later are appended.
  OrderedMap<std::int64_t, std::int64_t> blocks{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  // Where a loaded game resumes.
  GameStage stage = GameStage::introduction;
  std::int64_t day = 1;
  // Owned shop goods.
  OrderedMap<allGoods, bool> goods{{allGoods::Basket, false},
                                   {allGoods::Jacket, false},
                                   {allGoods::Phone, false},
                                   {allGoods::Shoe, false}};
  // The save slot the record is written to; absent until the player picks one.
  std::optional<std::int64_t> savePosition;
  double money = 5.0;
  // Carried from one field trip to the next, 1.0 is full.
  double health = 1.0;

  // A fresh game for the player `name`, every other field at its new-game default.
  static GameContent newGame(std::string name);

  friend bool operator==(const GameContent&, const GameContent&) = default;

  // "GameContent(name: Ann, difficulty: null, ..., health: 1.0)".
  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const GameContent& record) {
  return out << record.toString();
}

}  // namespace orvanta

template <>
struct std::hash<orvanta::GameContent> {
  std::size_t operator()(const orvanta::GameContent& record) const noexcept;
};
