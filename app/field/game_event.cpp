#include "field/game_event.h"

#include "core/text_form.h"

namespace orvanta {

namespace {
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
}  // namespace

std::string GameEvent::toString() const {
  return std::visit(
      Overloaded{
          [](const Move& e) { return "GameEvent.move(move: " + text::of(e.move) + ")"; },
          [](const SetPosition& e) { return "GameEvent.setPosition(position: " + text::of(e.position) + ")"; },
          [](const Damage& e) { return "GameEvent.damage(damage: " + text::of(e.damage) + ")"; },
          [](const Drop& e) { return "GameEvent.drop(index: " + text::of(e.index) + ")"; },
          [](const Pick& e) { return "GameEvent.pick(item: " + e.item.toString() + ")"; },
      },
      value_);
}

}  // namespace orvanta
