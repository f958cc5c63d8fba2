#include "app/solver/SolverMain.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "app/solver/Attempt.h"
#include "app/solver/SolveAll.h"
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

int SolveAllMain(const std::string& directory, int threads,
                 std::shared_ptr<const game::LevelCatalogue> catalogue) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    std::fprintf(stderr, "flightline: cannot make the directory \"%s\": %s\n", directory.c_str(),
                 ec.message().c_str());
    return 1;
  }
  auto begin = std::chrono::steady_clock::now();
  std::vector<int> levels(static_cast<size_t>(catalogue->levels.size()));
  std::iota(levels.begin(), levels.end(), 0);
  std::vector<LevelSolve> results = SolveLevels(levels, catalogue, threads);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  int cleared = 0;
  for (const LevelSolve& r : results) {
    if (!r.report.found) {
      std::fprintf(stderr, "level %d: no stroke found: %s\n", r.level, r.report.Summary().c_str());
      continue;
    }
    std::string path = fmt::format("{}/level_{:02}.txt", directory, r.level);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << r.replay;
    if (!file.flush()) {
      std::fprintf(stderr, "level %d: cannot write \"%s\"\n", r.level, path.c_str());
      continue;
    }
    if (!r.replayFailure.empty()) {
      std::fprintf(stderr, "level %d: the found stroke does not clear it on replay: %s\n", r.level,
                   r.replayFailure.c_str());
      continue;
    }
    ++cleared;
    std::fprintf(stderr, "level %d: %s (%.2f s)\n", r.level, r.report.outcome.Describe().c_str(),
                 r.report.seconds);
  }
  std::printf("solve-all: %d of %zu levels solved in %.1f s\n", cleared, results.size(), seconds);
  return cleared == static_cast<int>(results.size()) ? 0 : 1;
}

}  // namespace app::solver
