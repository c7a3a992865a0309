// GameState: everything a field day tracks about the player, as one immutable value.
//
// The day's GameMachine publishes a new GameState on every change; the player component,
// the terrain, the death watch and the field's overlays read it, and the day summary reads
// the last one.
#pragma once

#include <ostream>
#include <string>

#include "core/game_content.h"
#include "field/bag.h"
#include "field/geometry.h"

namespace orvanta {

// Load limits: a day starts at the normal one, and the Basket raises it.
inline constexpr double normalMaxWeight = 50;
inline constexpr double basketMaxWeight = 70;

struct GameState {
  // Walking direction: a unit vector, or (0, 0) when standing.
  Vec2 speed;
  // Kept for the state's shape; every state the machine makes has it false.
  bool moving = false;
  // The player's position in world units.
  Vec2 position;
  // 1.0 is full; the player dies below 0.
  double health = 1.0;
  Bag items;
  // Total weight carried.
  double weight = 0;
  // Load limit: normalMaxWeight, or basketMaxWeight with the Basket.
  double maxWeight = normalMaxWeight;
  Difficulty difficulty = Difficulty::real;
  // Owned shop goods; a good without an entry counts as not owned.
  OrderedMap<allGoods, bool> goods;

  // The state a field day starts with, for the player's record and a game area of
  // `viewport`: standing in the middle of the field's width, 250 units above its bottom
  // edge, with an empty bag and the record's health, difficulty (real if none) and goods.
  static GameState initial(const GameContent& record, Vec2 viewport);

  bool owns(allGoods good) const { return goods.valueOr(good, false); }

  friend bool operator==(const GameState&, const GameState&) = default;

  // "GameState(speed: (0.0, 0.0), moving: false, position: ..., goods: {...})".
  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const GameState& s) { return out << s.toString(); }

}  // namespace orvanta
