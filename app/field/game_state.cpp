/*
 * Builds the opening state of a field day from the player's record and the screen, and spells a
 * state out as text.
 */
#include "field/game_state.h"

#include "core/text_form.h"
#include "field/sizes.h"

namespace orvanta {

// Where the player starts: this far above the field's bottom edge.
constexpr double startAboveBottom = 250;

// Speed, bag and weight keep their defaults, and so does maxWeight: it is 50 here even with the
// Basket owned, until the GameMachine raises it.
GameState GameState::initial(const GameContent& record, Vec2 viewport) {
  double t = tileSizeFor(viewport);
  GameState s;
  // With 35 tiles of 90 this gives (3150 / 2, 3150 - 250) = (1575, 2900).
  s.position = {fieldTiles * t / 2, fieldTiles * t - startAboveBottom};
  s.health = record.health;
  s.difficulty = record.difficulty.value_or(Difficulty::real);
  s.goods = record.goods;
  return s;
}

std::string GameState::toString() const {
  return "GameState(speed: " + text::of(speed) + ", moving: " + text::of(moving) +
         ", position: " + text::of(position) + ", health: " + text::of(health) +
         ", items: " + items.toString() + ", weight: " + text::of(weight) +
         ", maxWeight: " + text::of(maxWeight) + ", difficulty: " + text::of(difficulty) +
         ", goods: " + text::of(goods) + ")";
}

}  // namespace orvanta
