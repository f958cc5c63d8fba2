// Draw calls a frame on every level while the arrow flies a long weave over the field, as the
// null device counts them (exactly what a window draws). One pass over the 88 levels, each
// flown for 300 frames from the end of its start (a new attempt whenever one ends, after 45
// frames, as a retry takes at the least); counters: the median and the highest count
// of any frame, the level with that frame, and how many levels ever go over 12 and over 30.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/WeaveFlight.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr int kFrames = 300;
// As long as a player's retry takes at the least (the result screen, the fades): the glitch
// burst of an explosion (0.6 s) is over before the next flight.
constexpr int kRetryFrames = 45;

void DrawCallsInFlight(benchmark::State& state) {
  std::vector<long> all;
  long highest = 0;
  int highestLevel = 0, over12 = 0, over30 = 0;
  for (auto _ : state) {
    for (int level = 0; level < 88; ++level) {
      bench::WeaveFlight flight;
      flight.Restart(level, kRetryFrames);
      long levelHighest = 0;
      auto& render = flight.scene().System<engine::RenderSystem>();
      for (int f = 0; f < kFrames; ++f) {
        if (!flight.Flying()) flight.Restart(level, kRetryFrames);
        flight.scene().RunFrame(bench::WeaveFlight::kDt);
        long calls = render.lastFrame().drawCalls;
        all.push_back(calls);
        levelHighest = std::max(levelHighest, calls);
      }
      if (levelHighest > highest) {
        highest = levelHighest;
        highestLevel = level;
      }
      over12 += levelHighest > 12 ? 1 : 0;
      over30 += levelHighest > 30 ? 1 : 0;
    }
  }
  std::nth_element(all.begin(), all.begin() + static_cast<long>(all.size() / 2), all.end());
  state.counters["median"] = static_cast<double>(all[all.size() / 2]);
  state.counters["max"] = static_cast<double>(highest);
  state.counters["max_level"] = highestLevel;
  state.counters["levels_over_12"] = over12;
  state.counters["levels_over_30"] = over30;
}
BENCHMARK(DrawCallsInFlight)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
