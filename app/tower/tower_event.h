// TowerEvent: what the tower screen tells the tower machine while the player drags,
// turns and drops blocks. Built with the functions named after them:
//   machine.add(TowerEvent::updatePosition(column, blockIndex));
// Events compare by value and print as "TowerEvent.accept(index: 4)".
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

namespace orvanta {

struct TowerEvent {
  // A dragged block of kind `index` is over the tower with its box's left edge at
  // `column` (may be off the tower to the left).
  struct UpdatePosition {
    std::int64_t column;
    std::int64_t index;
    friend bool operator==(const UpdatePosition&, const UpdatePosition&) = default;
  };
  struct Rotate {
    friend bool operator==(const Rotate&, const Rotate&) = default;
  };
  // A dragged block of kind `index` is dropped on the tower.
  struct Accept {
    std::int64_t index;
    friend bool operator==(const Accept&, const Accept&) = default;
  };
  // The dragged block left the tower.
  struct Cancel {
    friend bool operator==(const Cancel&, const Cancel&) = default;
  };

  using Variant = std::variant<UpdatePosition, Rotate, Accept, Cancel>;

  static TowerEvent updatePosition(std::int64_t column, std::int64_t index) {
    return {UpdatePosition{column, index}};
  }
  static TowerEvent rotate() { return {Rotate{}}; }
  static TowerEvent accept(std::int64_t index) { return {Accept{index}}; }
  static TowerEvent cancel() { return {Cancel{}}; }

  Variant value;

  friend bool operator==(const TowerEvent&, const TowerEvent&) = default;

  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const TowerEvent& event) {
  return out << event.toString();
}

}  // namespace orvanta
