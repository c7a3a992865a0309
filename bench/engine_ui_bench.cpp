// The view toolkit on a screen of about 200 views: a full layout and paint, a frame where
// nothing changed, and a rebuild after one text changed.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace {

using namespace engine;
using namespace engine::ui;

class Board final : public Screen {
 public:
  int counter = 0;
  ViewPtr build() override {
    std::vector<ViewPtr> cells;
    // 40 cells of 5 views each, plus the frame around them: about 200 views.
    for (int i = 0; i < 40; ++i) {
      // Only the first cell shows the counter, so changing it alters one text among the 40 cells.
      std::string label = i == 0 ? "Count " + std::to_string(counter) : "Item " + std::to_string(i);
      cells.push_back(decorated({.color = Color::rgb(0x37474F), .radius = 8},
                                padding(Insets::all(6), column({text(label, {.size = 14}),
                                                                button(ButtonKind::tonal, "Sell", [] {})}))));
    }
    return decorated({.color = Color::rgb(0x263238)},
                     padding(Insets::all(16), column({text("Bag", {.size = 28}), expanded(grid(5, std::move(cells), 8))},
                                                     {.cross = CrossAxis::stretch, .gap = 12})));
  }
};

// Asks for the frame outright, so the turn has one to draw even when no view changed.
void frame(engine::testing::Harness& h) {
  h.loop().requestFrame();
  h.loop().turn(0);
}

// The harness and screen are set up once, outside the timed loop.
void BM_UnchangedFrame(benchmark::State& state) {
  engine::testing::Harness h({.width = 1280, .height = 720});
  h.show<Board>();
  for (auto _ : state) frame(h);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMillisecond);

void BM_RebuildOneTextLayoutPaint(benchmark::State& state) {
  engine::testing::Harness h({.width = 1280, .height = 720});
  auto& board = h.show<Board>();
  for (auto _ : state) {
    board.counter++;
    // Changing the field alone tells the toolkit nothing; the mark makes the next frame call
    // build() again.
    board.markNeedsBuild();
    frame(h);
  }
}
BENCHMARK(BM_RebuildOneTextLayoutPaint)->Unit(benchmark::kMillisecond);

// Calls build() and layout() directly on a board that is never shown: the harness only lends its
// fonts and images, and nothing is painted. The tree is let go at the end of every pass, so that
// time counts too.
void BM_BuildAndLayoutOnly(benchmark::State& state) {
  engine::testing::Harness h({.width = 1280, .height = 720});
  Board board;
  LayoutContext ctx{h.loop().fonts(), h.loop().images()};
  for (auto _ : state) {
    auto root = board.build();
    // Keeps the compiler from dropping the layout, whose result goes unused.
    benchmark::DoNotOptimize(root->layout(Constraints::tight({1280, 720}), ctx));
  }
}
BENCHMARK(BM_BuildAndLayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
