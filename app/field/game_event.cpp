/*
 * Writes an event as text by visiting its variant: each alternative supplies its name, its field's
 * name and its value, and one helper joins them.
 */
#include "field/game_event.h"

#include <string_view>

#include "core/text_form.h"

namespace orvanta {

namespace {

// Inherits the call operator of every lambda given, so std::visit picks one by the alternative's
// type. A new alternative without its lambda fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Clang before 17 deduces no aggregate's arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// "GameEvent.<variant>(<field>: <value>)".
std::string form(std::string_view variant, std::string_view field, const std::string& value) {
  std::string out = "GameEvent.";
  out.append(variant).append("(").append(field).append(": ").append(value).append(")");
  return out;
}

}  // namespace

std::string GameEvent::toString() const {
  return std::visit(
      Overloaded{
          [](const Move& e) { return form("move", "move", text::of(e.move)); },
          [](const SetPosition& e) { return form("setPosition", "position", text::of(e.position)); },
          [](const Damage& e) { return form("damage", "damage", text::of(e.damage)); },
          [](const Drop& e) { return form("drop", "index", text::of(e.index)); },
          [](const Pick& e) { return form("pick", "item", e.item.toString()); },
      },
      value_);
}

}  // namespace orvanta
