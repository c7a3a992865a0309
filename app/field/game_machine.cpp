#include "field/game_machine.h"

#include <variant>

namespace orvanta {

GameMachine::GameMachine(GameState initial) : StateMachine(std::move(initial)) {
  if (state().owns(allGoods::Basket)) {
    GameState withBasket = state();
    withBasket.maxWeight = basketMaxWeight;
    emit(std::move(withBasket));
  }
}

std::optional<std::string> GameMachine::shouldPick(const PickableItem& item) const {
  if (state().items.size() >= Bag::slotCount) return "Overitem";
  if (state().weight + item.weight() > state().maxWeight) return "Overload";
  return std::nullopt;
}

void GameMachine::handle(const GameEvent& event) {
  GameState next = state();
  next.moving = false;
  const auto& e = event.value();
  if (const auto* move = std::get_if<GameEvent::Move>(&e)) {
    next.speed = move->move;
  } else if (const auto* at = std::get_if<GameEvent::SetPosition>(&e)) {
    next.position = at->position;
  } else if (const auto* hurt = std::get_if<GameEvent::Damage>(&e)) {
    // The Jacket is what protects the player; without it every hit counts in full.
    double factor = next.owns(allGoods::Jacket) ? jacketDamageFactor : 1.0;
    next.health -= factor * hurt->damage;
  } else if (const auto* pick = std::get_if<GameEvent::Pick>(&e)) {
    // Pickups ask shouldPick first; an item for a full bag has nowhere to go and is
    // ignored rather than weighing the player down unseen.
    auto slot = next.items.lowestFreeSlot();
    if (!slot) return;
    next.items = next.items.with(*slot, pick->item);
    next.weight += pick->item.weight();
  } else if (const auto* drop = std::get_if<GameEvent::Drop>(&e)) {
    // The bag only offers filled slots; dropping an empty one changes nothing.
    const PickableItem* item = next.items.find(drop->index);
    if (!item) return;
    next.weight -= item->weight();
    next.items = next.items.without(drop->index);
  }
  emit(std::move(next));
}

}  // namespace orvanta
