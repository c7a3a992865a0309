#include "global_machine.h"

#include <limits>
#include <utility>

namespace orvanta {

GlobalMachine::GlobalMachine(SaveSlots& repository)
    : StateMachine(GlobalState{}), repository_(repository) {}

void GlobalMachine::saveGame() {
  const auto& record = state().gameContent;
  if (!record || !record->savePosition) return;
  const std::int64_t position = *record->savePosition;
  // A slot number that does not fit the repository's range names no slot; narrowing it
  // would overwrite some other game.
  if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max()) {
    return;
  }
  repository_.saveGame(static_cast<int>(position), *record);
}

// One handler per event. Each builds the next state from a copy of the current one;
// `save` says whether the event ends a phase of play.
struct GlobalMachine::Handlers {
  using E = GlobalEvent;

  GlobalMachine& machine;

  // Applies `change` to a copy of the current record, publishes it, and saves if asked.
  // Without a record the event is dropped.
  template <class Change>
  void withRecord(Change change, bool save, std::optional<GameStage> stage = std::nullopt) {
    const GlobalState& current = machine.state();
    if (!current.gameContent) return;
    GlobalState next{stage.value_or(current.stage), *current.gameContent};
    change(*next.gameContent);
    machine.emit(std::move(next));
    if (save) machine.saveGame();
  }

  void operator()(const E::Name& e) {
    machine.emit({machine.state().stage, GameContent::newGame(e.name)});
  }
  void operator()(const E::SetDifficulty& e) {
    withRecord([&](GameContent& r) { r.difficulty = e.difficulty; }, false);
  }
  void operator()(const E::ChangeStage& e) {
    switch (e.stage) {
      case GameStage::tower:
      case GameStage::shop:
      case GameStage::ending:
      case GameStage::day:
        withRecord([&](GameContent& r) { r.stage = e.stage; }, true, e.stage);
        return;
      case GameStage::cover:
      case GameStage::field:
      case GameStage::introduction:
      case GameStage::wallet:
        break;
    }
    // These stages are never stored as the place a loaded game resumes.
    machine.emit({e.stage, machine.state().gameContent});
  }
  void operator()(const E::UpdateBlock& e) {
    withRecord([&](GameContent& r) { r.blocks = e.blocks; }, false);
  }
  void operator()(const E::UpdateTower& e) {
    withRecord([&](GameContent& r) { r.builtTower = e.towerbuilt; }, true);
  }
  void operator()(const E::AddBlock& e) {
    withRecord(
        [&](GameContent& r) {
          for (const auto& [kind, count] : e.blocks) r.blocks.set(kind, r.blocks.valueOr(kind, 0) + count);
        },
        false);
  }
  void operator()(const E::DayPass&) {
    // The record keeps its stored stage (tower), so a game saved here resumes at the
    // tower with the new day number.
    withRecord([](GameContent& r) { r.day += 1; }, true, GameStage::day);
  }
  void operator()(const E::SetSavePosition& e) {
    withRecord([&](GameContent& r) { r.savePosition = e.position; }, true,
               GameStage::introduction);
  }
  void operator()(const E::UpdateMoney& e) {
    withRecord([&](GameContent& r) { r.money = e.money; }, false);
  }
  void operator()(const E::Purchase& e) {
    // The shop only offers goods the player can afford and does not own yet.
    withRecord(
        [&](GameContent& r) {
          r.goods.set(e.good.type, true);
          r.money -= e.good.price;
        },
        true);
  }
  void operator()(const E::Quit&) { machine.emit({GameStage::cover, std::nullopt}); }
  void operator()(const E::UpdateHealth& e) {
    withRecord([&](GameContent& r) { r.health = e.health; }, false);
  }
  void operator()(const E::LoadGame& e) { machine.emit({e.game.stage, e.game}); }
  void operator()(const E::FinishTutorial& e) {
    withRecord([&](GameContent& r) { r.hintShown.set(e.stage, true); }, false);
  }
};

void GlobalMachine::handle(const GlobalEvent& event) { std::visit(Handlers{*this}, event.value); }

}  // namespace orvanta
