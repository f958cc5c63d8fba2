// The server's verification: submitted strokes replayed headless on the worker pool, each in a
// scene of its own (goal: at least 1,000 a second with 8 workers).
//   VerifiedReplays/N: the week's daily levels with their proven strokes, 256 at a time through
//   a pool of N workers (each keeping its scene between clears); items per second is replays
//   verified a second.
//   OneReplay: one stroke played in a fresh scene on the calling thread (most of it is building
//   the scene, which the workers do once per 256 clears).
//   KeptSceneReplay: one stroke played in a worker's kept scene on the calling thread; its CPU
//   time a replay bounds a worker's rate on a machine with a core free for it.
#include <benchmark/benchmark.h>

#include <future>
#include <vector>

#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"
#include "server/Verifier.h"

namespace {

struct Case {
  game::LevelDescription level;
  server::Stroke stroke;
};

std::vector<Case> WeekOfDays() {
  std::vector<Case> cases;
  const game::DailyBook* book = game::ShippedDailyBook();
  long first = game::DaysSinceEpoch({2027, 1, 4});
  for (long d = first; d < first + 7 && book; ++d) {
    const game::DailyEntry* entry = book->Find(game::DateOfDay(d));
    if (!entry) continue;
    cases.push_back({game::MakeDailyCandidate(entry->date, entry->attempt),
                     {entry->waitFrames, entry->points}});
  }
  return cases;
}

void VerifiedReplays(benchmark::State& state) {
  std::vector<Case> cases = WeekOfDays();
  if (cases.empty()) return state.SkipWithError("no daily book");
  constexpr int kBatch = 256;
  server::Verifier verifier(static_cast<size_t>(state.range(0)), kBatch);
  int cleared = 0;
  for (auto _ : state) {
    std::vector<std::future<server::Verdict>> verdicts;
    for (int i = 0; i < kBatch; ++i) {
      const Case& c = cases[static_cast<size_t>(i) % cases.size()];
      verdicts.push_back(*verifier.Submit(c.level, c.stroke));
    }
    for (auto& v : verdicts) cleared += v.get().cleared;
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["cleared_share"] =
      static_cast<double>(cleared) / static_cast<double>(state.iterations() * kBatch);
}
BENCHMARK(VerifiedReplays)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

void OneReplay(benchmark::State& state) {
  std::vector<Case> cases = WeekOfDays();
  if (cases.empty()) return state.SkipWithError("no daily book");
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(server::PlayStroke(c.level, c.stroke));
  }
}
BENCHMARK(OneReplay)->Unit(benchmark::kMillisecond);

void KeptSceneReplay(benchmark::State& state) {
  std::vector<Case> cases = WeekOfDays();
  if (cases.empty()) return state.SkipWithError("no daily book");
  server::ReplayScene scene;
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(scene.Play(c.level, c.stroke));
  }
}
BENCHMARK(KeptSceneReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
