// One headless frame of the whole game while the arrow flies through the busiest levels: the
// targets' motions, the trigger sweep of the arrow against every target and the boundary, the
// hits, the screens and the null renderer. Each attempt flies a long weave over the field;
// when it ends (or meets a bomb) the level restarts outside the timing.
#include <benchmark/benchmark.h>

#include "bench/support/WeaveFlight.h"

namespace {

void BM_FlightFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  bench::WeaveFlight flight;
  long attempts = 0;
  flight.Restart(level);
  for (auto _ : state) {
    if (!flight.Flying()) {
      state.PauseTiming();
      flight.Restart(level);
      ++attempts;
      state.ResumeTiming();
    }
    flight.scene().RunFrame(bench::WeaveFlight::kDt);
  }
  state.counters["attempts"] = static_cast<double>(attempts);
  state.counters["objects"] = flight.scene().ObjectCount();
}
BENCHMARK(BM_FlightFrame)->Arg(36)->Arg(52)->Arg(71)->Arg(87)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
