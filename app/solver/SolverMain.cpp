#include "app/solver/SolverMain.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/solver/Attempt.h"
#include "app/solver/Solver.h"

namespace app::solver {

int SolveMain(int level, std::shared_ptr<const game::LevelCatalogue> catalogue) {
  SolveReport report = Solve(level, catalogue);
  if (!report.found) {
    std::fprintf(stderr,
                 "flightline: found no stroke that clears level %d.\n  tried: %s\n  last "
                 "candidate: %s\n",
                 level, report.Summary().c_str(), report.outcome.Describe().c_str());
    return 1;
  }
  std::string text = FormatReplay(
      report.attempt, {fmt::format("level {}: {}", level, report.outcome.Describe()),
                       fmt::format("found by flightline --solve {} ({}; candidate {} of {} played)",
                                   level, report.params, report.played, report.planned)});
  std::fputs(text.c_str(), stdout);
  std::fprintf(stderr, "level %d: %s\n  %s\n", level, report.outcome.Describe().c_str(),
               report.Summary().c_str());
  return 0;
}

}  // namespace app::solver
