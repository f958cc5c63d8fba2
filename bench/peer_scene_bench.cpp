// A frame of the peer scene (bench/peer_scene/PeerScene.h): 20 turning trigger boxes, 10 of
// them on endless moves, one mover crossing them. `peer_scene` runs the same scene as a program
// for comparing with another engine's frame side by side (bench/peer_scene/compare.sh).
#include <benchmark/benchmark.h>

#include "bench/peer_scene/PeerScene.h"

namespace {

void BM_PeerSceneFrame(benchmark::State& state) {
  bench::PeerScene peer;
  for (auto _ : state) peer.Frame();
  state.counters["entered/frame"] = benchmark::Counter(static_cast<double>(peer.entered()) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PeerSceneFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
