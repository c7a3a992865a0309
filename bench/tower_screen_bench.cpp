// The tower screen under a drag at pointer rate, on the headless software renderer at
// 1280 x 720: each move sends the tower one updatePosition (the preview changes column
// every move) and draws one frame, with the rebuild, layout and paint that follow. A
// half-built tower with a full stock, so every cell kind is drawn.
//   build/release/bench/bench_tower_screen
#include <benchmark/benchmark.h>

#include <optional>

#include "core/global_machine.h"
#include "engine/testing/harness.h"
#include "screens/tower/build_tower_page.h"

namespace {

using engine::Point;

// The global machine's saves go nowhere here.
class NoSaves final : public orvanta::SaveSlots {
 public:
  std::optional<orvanta::GameContent> getGame(int) override { return std::nullopt; }
  void saveGame(int, orvanta::GameContent) override {}
};

void BM_DragMoveOverTheTower(benchmark::State& state) {
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  NoSaves saves;
  orvanta::GlobalMachine machine(saves);
  orvanta::GameContent game = orvanta::GameContent::newGame("Ann");
  game.stage = orvanta::GameStage::tower;
  game.hintShown.set(orvanta::GameStage::tower, true);
  game.builtTower = {{0, 5}, {1, 2}, {2, 4}, {3, 0}, {4, 3}};
  game.blocks = {{0, 3}, {1, 2}, {2, 4}, {3, 1}, {4, 6}, {5, 2}, {6, 1}};
  machine.add(orvanta::GlobalEvent::loadGame(game));
  auto& page = harness.show<orvanta::BuildTowerPage>(machine);

  // Grab the square (the fifth option in the stock column) and carry it over the tower.
  const Point grab{1130 + 17 + 8 + 10, 8 + 116 * 4 + 10};
  harness.pointerDown(grab);
  harness.pointerMove(grab + Point{-20, 0});
  harness.settle();
  int step = 0;
  for (auto _ : state) {
    // Back and forth over the five columns, one column a move.
    const float x = 420 + 45 * static_cast<float>(step % 6);
    harness.pointerMove({x, 320});
    harness.settle();
    ++step;
  }
  benchmark::DoNotOptimize(page.towerMachine().state());
  harness.pointerUp({1200, 700});
  harness.settle();
  harness.ui().show(nullptr);
  harness.settle();
}
BENCHMARK(BM_DragMoveOverTheTower)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
