// GameEvent: what can happen to the player on a field day. A closed set of five variants,
// made with the named constructors and compared by value.
#pragma once

#include <ostream>
#include <string>
#include <variant>

#include "field/geometry.h"
#include "field/pickable_item.h"

namespace orvanta {

class GameEvent {
 public:
  // Walk in this direction from now on ((0, 0) stops).
  struct Move {
    Vec2 move;
    friend bool operator==(const Move&, const Move&) = default;
  };
  // The player component reports where the player is.
  struct SetPosition {
    Vec2 position;
    friend bool operator==(const SetPosition&, const SetPosition&) = default;
  };
  // A threat hurts the player.
  struct Damage {
    double damage;
    friend bool operator==(const Damage&, const Damage&) = default;
  };
  // The player throws away the item of a bag slot.
  struct Drop {
    int index;
    friend bool operator==(const Drop&, const Drop&) = default;
  };
  // The player puts an item into the bag.
  struct Pick {
    PickableItem item;
    friend bool operator==(const Pick&, const Pick&) = default;
  };
  using Variant = std::variant<Move, SetPosition, Damage, Drop, Pick>;

  static GameEvent move(Vec2 direction) { return GameEvent(Move{direction}); }
  static GameEvent setPosition(Vec2 position) { return GameEvent(SetPosition{position}); }
  static GameEvent damage(double amount) { return GameEvent(Damage{amount}); }
  static GameEvent drop(int index) { return GameEvent(Drop{index}); }
  static GameEvent pick(PickableItem item) { return GameEvent(Pick{std::move(item)}); }

  const Variant& value() const { return value_; }

  friend bool operator==(const GameEvent&, const GameEvent&) = default;

  // "GameEvent.damage(damage: 0.05)", "GameEvent.move(move: (1.0, 0.0))", ...
  std::string toString() const;

 private:
  explicit GameEvent(Variant value) : value_(std::move(value)) {}
  Variant value_;
};

inline std::ostream& operator<<(std::ostream& out, const GameEvent& e) { return out << e.toString(); }

}  // namespace orvanta
