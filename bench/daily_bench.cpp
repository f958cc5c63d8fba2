// The daily level: generating a date's candidates and proving one with the solver (goal: under
// a second), for each day of one week (difficulty 1 on Monday to 7 on Sunday), and the
// generator alone.
//   DailyProve/D: the date 2027-03-(8 + D), candidates made and played until one clears.
//   DailyWeekSlowest: the slowest day of four weeks (the goal holds for every day).
//   DailyGenerate: one candidate made, no solving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/solver/DailyProof.h"
#include "game/levels/DailyLevel.h"

namespace {

game::CalendarDate Day(long offset) {
  return game::DateOfDay(game::DaysSinceEpoch({2027, 3, 8}) + offset);
}

void DailyProve(benchmark::State& state) {
  game::CalendarDate date = Day(state.range(0));
  int candidates = 0;
  for (auto _ : state) {
    std::optional<app::solver::DailyProof> proof = app::solver::ProveDaily(date);
    if (!proof) state.SkipWithError("no candidate was cleared");
    candidates = proof ? proof->candidatesTried : 0;
    benchmark::DoNotOptimize(proof);
  }
  state.counters["difficulty"] = game::DailyDifficulty(date);
  state.counters["candidates"] = candidates;
}
BENCHMARK(DailyProve)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

void DailyWeekSlowest(benchmark::State& state) {
  for (auto _ : state) {
    double slowest = 0, total = 0;
    for (long d = 0; d < 28; ++d) {
      auto begin = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(app::solver::ProveDaily(Day(d)));
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      slowest = std::max(slowest, s);
      total += s;
    }
    state.counters["slowest_day_s"] = slowest;
    state.counters["mean_day_s"] = total / 28;
  }
}
BENCHMARK(DailyWeekSlowest)->Unit(benchmark::kSecond)->Iterations(1);

void DailyGenerate(benchmark::State& state) {
  long day = 0;
  for (auto _ : state) benchmark::DoNotOptimize(game::MakeDailyCandidate(Day(day++ % 7), 0));
}
BENCHMARK(DailyGenerate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
