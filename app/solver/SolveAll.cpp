/*
 * Solves many levels in parallel and checks each winning stroke by playing its replay text in a
 * fresh scene. The workers share only the catalogue, which is const, the list of levels, an atomic
 * counter and a result array where each writes its own elements.
 */
#include "app/solver/SolveAll.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/console/Executor.h"
#include "app/console/FrameDriver.h"
#include "app/console/Script.h"
#include "app/console/Session.h"
#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"

namespace app::solver {

std::string CheckReplayClears(const std::string& replayText, const std::string& name,
                              std::shared_ptr<const game::LevelCatalogue> catalogue) {
  console::ScriptParse parse = console::ParseScript(replayText, name);
  // The replay check runs only on a script that parsed, and its error goes into the same field, so
  // the next test covers both.
  if (parse.ok()) parse.error = console::CheckReplay(parse.script);
  if (!parse.ok()) return parse.error;
  engine::Scene scene;
  game::BuildGameScene(scene, std::move(catalogue));
  console::HeadlessDriver driver(scene);
  console::Executor executor(scene, driver);
  if (executor.Run(parse.script) != 0) {
    // An empty string means success to the caller, so a failure without text gets one here.
    return executor.failure().empty() ? "the replay failed" : executor.failure();
  }
  return {};
}

std::vector<LevelSolve> SolveLevels(const std::vector<int>& levels,
                                    std::shared_ptr<const game::LevelCatalogue> catalogue,
                                    int threads) {
  // Sized before any thread starts, so no element moves while workers hold references to theirs.
  std::vector<LevelSolve> out(levels.size());
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. An empty
  // level list brings the count down to 0, and the work call below then returns at once.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min(threads, static_cast<int>(levels.size()));
  // Each worker takes the next level nobody has taken.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < levels.size();) {
      LevelSolve& r = out[i];
      r.level = levels[i];
      r.report = Solve(r.level, catalogue);
      if (!r.report.found) continue;
      r.replay = FormatReplay(
          r.report.attempt,
          {fmt::format("level {}: {}", r.level, r.report.outcome.Describe()),
           fmt::format("found by flightline --solve {} ({}; candidate {} of {} played)", r.level,
                       r.report.params, r.report.played, r.report.planned)});
      r.replayFailure =
          CheckReplayClears(r.replay, fmt::format("level_{:02}.txt", r.level), catalogue);
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool. The joins
  // must come before the return, as the workers hold references to this function's locals.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return out;
}

}  // namespace app::solver
