// What the tower rules cost while the player drags a block across the tower (one preview
// per pointer move), and what a global event costs (each one copies the game record).
#include <benchmark/benchmark.h>

#include <optional>

#include "core/global_machine.h"
#include "tower/tower_machine.h"

namespace {

using namespace orvanta;

class NoSlots : public SaveSlots {
 public:
  std::optional<GameContent> getGame(int) override { return std::nullopt; }
  void saveGame(int, GameContent record) override { benchmark::DoNotOptimize(record); }
};

GameContent gameWithTower() {
  GameContent record = GameContent::newGame("Ann");
  record.savePosition = 0;
  record.builtTower = {{0, 4}, {1, 2}, {2, 5}, {3, 0}, {4, 3}};
  record.blocks = {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}};
  return record;
}

// A drag of every kind across all columns, then a drop and a cancel.
void BM_TowerDrag(benchmark::State& state) {
  NoSlots slots;
  GlobalMachine global(slots);
  global.add(GlobalEvent::loadGame(gameWithTower()));
  TowerMachine tower(global);
  for (auto _ : state) {
    for (std::int64_t kind = 0; kind < 7; ++kind) {
      for (std::int64_t column = -1; column <= 5; ++column) {
        tower.add(TowerEvent::updatePosition(column, kind));
      }
      tower.add(TowerEvent::cancel());
    }
    benchmark::DoNotOptimize(tower.state());
  }
  state.SetItemsProcessed(state.iterations() * 7 * 8);
}
BENCHMARK(BM_TowerDrag);

// The day summary's four events, which end in a save.
void BM_GlobalSummary(benchmark::State& state) {
  NoSlots slots;
  GlobalMachine global(slots);
  global.add(GlobalEvent::loadGame(gameWithTower()));
  double money = 0;
  for (auto _ : state) {
    global.add(GlobalEvent::addBlock({{2, 1}, {4, 1}}));
    global.add(GlobalEvent::updateMoney(money += 1));
    global.add(GlobalEvent::updateHealth(0.5));
    global.add(GlobalEvent::changeStage(GameStage::tower));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_GlobalSummary);

}  // namespace
