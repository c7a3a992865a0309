// What it costs to make one field day's terrain, and to keep the live tiles in step with a
// camera walking across the field.
#include <benchmark/benchmark.h>

#include "field/map_generator.h"
#include "field/tile_streaming.h"

namespace {

using namespace orvanta;

void BM_GenerateDayMap(benchmark::State& state) {
  for (auto _ : state) {
    TerrainMap map = mapGenerator::getPossibleMap();
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_GenerateDayMap)->Unit(benchmark::kMicrosecond);

// One update per frame of a player walking right at 260 units a second (60 frames a second)
// on a 1280 x 720 screen with 90-unit tiles.
void BM_StreamTilesWhileWalking(benchmark::State& state) {
  TerrainMap map = mapGenerator::getPossibleMap();
  TileStreamer streamer(map);
  const Vec2 screen{1280, 720};
  double x = 640;
  for (auto _ : state) {
    x = x > 2510 ? 640 : x + 260.0 / 60;
    auto changes = streamer.update(tileRangeAround({x, 1500}, screen, 90));
    benchmark::DoNotOptimize(changes);
  }
}
BENCHMARK(BM_StreamTilesWhileWalking);

}  // namespace
