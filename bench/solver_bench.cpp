// The solver's speed and the hint's cost at a level start.
//   SolveAllLevels: every level solved from scratch, one after another in this process
//     (levels_per_minute, slowest_level_s, slowest_level, candidates played).
//   SolveAllLevelsOnEveryCore: the same, a worker thread a core, each stroke also replayed.
//   SolveLevel/N: one level.
//   RefuseWalledIn: the editor's prover on a plain target walled in by eight bombs (its goal:
//     a refusal within 3 s), and WalledInCheck, the check alone on the recorded motion.
//   LevelStart/hint: a retry's start frame with the hint line shown (stroke cached, as after
//     the first ask) against LevelStart/plain, the same without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/solver/GameRun.h"
#include "app/solver/LevelMotion.h"
#include "app/solver/LevelProof.h"
#include "app/solver/SolveAll.h"
#include "app/solver/Solver.h"
#include "app/solver/WalledIn.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/play/PlayState.h"
#include "game/ui/HintGuide.h"
#include "game/ui/UIManager.h"

namespace {

using app::solver::Solve;

void SolveAllLevels(benchmark::State& state) {
  auto catalogue = game::ShippedLevelCatalogue();
  for (auto _ : state) {
    double total = 0, slowest = 0;
    int slowestLevel = 0, played = 0, solved = 0;
    for (int level = 0; level < 88; ++level) {
      auto begin = std::chrono::steady_clock::now();
      app::solver::SolveReport r = Solve(level, catalogue);
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      total += s;
      played += r.played;
      solved += r.found ? 1 : 0;
      if (s > slowest) {
        slowest = s;
        slowestLevel = level;
      }
    }
    state.counters["levels_solved"] = solved;
    state.counters["levels_per_minute"] = 60.0 * solved / total;
    state.counters["slowest_level_s"] = slowest;
    state.counters["slowest_level"] = slowestLevel;
    state.counters["candidates_played"] = played;
  }
}
BENCHMARK(SolveAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

// The whole catalogue at once, a thread a core, each stroke replayed (flightline --solve-all).
void SolveAllLevelsOnEveryCore(benchmark::State& state) {
  auto catalogue = game::ShippedLevelCatalogue();
  std::vector<int> levels(88);
  for (int i = 0; i < 88; ++i) levels[static_cast<size_t>(i)] = i;
  int cleared = 0;
  for (auto _ : state) {
    cleared = 0;
    for (const app::solver::LevelSolve& r : app::solver::SolveLevels(levels, catalogue)) {
      cleared += r.ok() ? 1 : 0;
    }
  }
  state.counters["levels_cleared"] = cleared;
  state.counters["threads"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(SolveAllLevelsOnEveryCore)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void SolveLevel(benchmark::State& state) {
  auto catalogue = game::ShippedLevelCatalogue();
  for (auto _ : state) benchmark::DoNotOptimize(Solve(static_cast<int>(state.range(0)), catalogue));
}
BENCHMARK(SolveLevel)->Arg(0)->Arg(64)->Arg(66)->Arg(84)->Unit(benchmark::kMillisecond);

game::LevelDescription WalledLevel() {
  return *game::ParseSingleLevel(
              "#1 E330\n#2 B294\n#3 B329\n#4 B364\n#5 B295\n#6 B365\n#7 B296\n#8 B331\n#9 B366\n",
              "walled")
              .level;
}

void RefuseWalledIn(benchmark::State& state) {
  game::LevelDescription level = WalledLevel();
  app::solver::SolveOptions options;
  options.maxCandidates = app::solver::kPlayerLevelStrokes;
  options.maxSeconds = app::solver::kPublishSeconds;
  options.refuseWalledIn = true;
  for (auto _ : state) {
    app::solver::SolveReport report = app::solver::ProveLevel(level, options);
    if (report.walledIn != 1) state.SkipWithError("the walled-in target was not found");
  }
}
BENCHMARK(RefuseWalledIn)->Unit(benchmark::kMillisecond);

void WalledInCheck(benchmark::State& state) {
  game::LevelDescription level = WalledLevel();
  app::solver::LevelMotion motion = app::solver::RecordLevelMotion(
      app::solver::kSingleLevelSlot, app::solver::CatalogueWith(level), 1500);
  for (auto _ : state) benchmark::DoNotOptimize(app::solver::WalledInTarget(motion, level));
}
BENCHMARK(WalledInCheck)->Unit(benchmark::kMillisecond);

// A retry of level 5 (moving targets) and the frame in which it starts.
void LevelStart(benchmark::State& state, bool withHint) {
  app::solver::GameRun run(game::ShippedLevelCatalogue());
  run.Start(5);
  run.Frame();
  game::HintGuide* hint = game::HintGuide::Find();
  if (withHint) benchmark::DoNotOptimize(hint->HasHint());  // read once, as the result screen does
  for (auto _ : state) {
    // The attempt before ends on the result screen, which also takes the last line away.
    state.PauseTiming();
    run.game().uiManager->ShowResult(false);
    run.Frame();
    state.ResumeTiming();
    if (withHint) hint->ShowNextAttempt();
    run.game().play->RestartLevel();
    run.Frame();
    if (withHint && !hint->shown()) state.SkipWithError("the hint did not show");
  }
}
BENCHMARK_CAPTURE(LevelStart, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelStart, hint, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
