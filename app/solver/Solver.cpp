/*
 * Works through a fixed list of planner settings against one recording of the level's motion and
 * plays each new stroke in the game until one clears. The recording is made once and shared by all
 * the plans, while each played candidate runs the game again. The report is filled as the loop
 * goes, so its counts hold whichever way the search ends.
 */
#include "app/solver/Solver.h"

#include <fmt/format.h>

#include <chrono>
#include <set>

#include "app/solver/LevelMotion.h"
#include "app/solver/Planner.h"
#include "app/solver/WalledIn.h"

namespace app::solver {

namespace {

constexpr int kMotionFrames = 1500;  // longer than any wait plus flight the planner makes

// The candidates' parameters, cheapest first: no wait, the usual speed, the soonest target.
std::vector<PlanParams> Schedule() {
  // The inner loops turn fastest: nine waits for each speed, four speeds for each margin, three
  // margins for each round, so six rounds give 648 entries. Changing the loop order changes which
  // candidates are reached before a limit stops the search.
  std::vector<PlanParams> out;
  const int waits[] = {0, 20, 40, 60, 90, 120, 150, 180, 240};
  const float steps[] = {1.0f, 0.7f, 1.4f, 0.5f};
  const float margins[] = {0.3f, 0.15f, 0.5f};
  uint32_t seed = 1;
  for (int round = 0; round < 6; ++round) {
    for (float margin : margins) {
      for (float step : steps) {
        for (int wait : waits) {
          PlanParams p;
          // Each round shifts the waits by 7 frames, so round 2 tries 14, 34, 54 and so on instead
          // of repeating round 0.
          p.waitFrames = wait + round * 7;
          p.step = step;
          p.margin = margin;
          // Round 0 sticks to the soonest target; the chance then grows from 0.15 in round 1 to
          // 0.75 in round 5.
          p.secondChoice = round == 0 ? 0.0f : 0.15f * static_cast<float>(round);
          p.seed = seed++;
          out.push_back(p);
        }
      }
    }
  }
  return out;
}

}  // namespace

std::string SolveReport::Summary() const {
  return fmt::format(
      "{} plans made ({} found no way past the bombs), {} candidates played: {} exploded, "
      "{} left targets, {} gave no result; {:.1f} s{}",
      planned, failedPlans, played, exploded, missed, unfinished, seconds,
      lastPlanFailure.empty() ? "" : "; last plan that found no way: " + lastPlanFailure);
}

SolveReport Solve(int level, std::shared_ptr<const game::LevelCatalogue> catalogue,
                  const SolveOptions& options) {
  auto begin = std::chrono::steady_clock::now();
  SolveReport report;
  LevelMotion motion = RecordLevelMotion(level, catalogue, kMotionFrames);
  auto stopped = [&] { return options.cancel && options.cancel->load(); };
  if (options.refuseWalledIn && catalogue && level >= 0 &&
      static_cast<size_t>(level) < catalogue->levels.size()) {
    report.walledIn = WalledInTarget(motion, catalogue->levels[static_cast<size_t>(level)]);
  }
  std::set<std::vector<float>> seen;
  for (const PlanParams& params : Schedule()) {
    if (report.walledIn > 0 || report.played >= options.maxCandidates) break;
    if (stopped()) {
      report.cancelled = true;
      break;
    }
    // Checked between candidates, so a plan or run already started is finished and the total can
    // pass the limit. The clock started before the recording, which therefore counts too.
    if (options.maxSeconds > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() >
            options.maxSeconds) {
      report.outOfTime = true;
      break;
    }
    ++report.planned;
    std::string why;
    std::optional<Attempt> attempt = Plan(motion, params, &why);
    if (!attempt) {
      ++report.failedPlans;
      report.lastPlanFailure = why;
      continue;
    }
    // Different settings can yield the same stroke. The wait followed by every point identifies
    // it, and a repeat is skipped without using up maxCandidates, though it stays in `planned`.
    std::vector<float> key{static_cast<float>(attempt->waitFrames)};
    for (engine::Vec2 p : attempt->points) key.insert(key.end(), {p.x, p.y});
    if (!seen.insert(key).second) continue;
    ++report.played;
    Outcome outcome = RunAttempt(*attempt, catalogue);
    report.outcome = outcome;
    // One recorded point a move, or the game drew something else than the plan.
    if (outcome.cleared && outcome.recorded == static_cast<int>(attempt->points.size())) {
      report.found = true;
      report.attempt = *attempt;
      report.params = params.Describe();
      break;
    }
    // A run that cleared but recorded a different number of points is counted here too, and the
    // search goes on.
    if (!outcome.shown) {
      ++report.unfinished;
    } else if (outcome.exploded) {
      ++report.exploded;
    } else {
      ++report.missed;
    }
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return report;
}

}  // namespace app::solver
