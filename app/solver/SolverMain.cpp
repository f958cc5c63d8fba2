/*
 * Carries out the solver's command-line modes and turns their results into printed text, files and
 * exit codes. The solving, proving and storing are done elsewhere; each function here prepares the
 * input, makes that call and reports on it. Replays, book lines and summaries go to standard
 * output and failures to standard error, so the output can be redirected to a file without
 * diagnostics mixed in. Where a batch is handled, one failure is noted and the rest still gets its
 * turn.
 */
#include "app/solver/SolverMain.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "app/solver/Attempt.h"
#include "app/solver/DailyProof.h"
#include "app/solver/LevelProof.h"
#include "app/solver/SolveAll.h"
#include "app/solver/Solver.h"
#include "engine/storage/AtomicFile.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelCode.h"
#include "game/progress/PlayerLevels.h"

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
  // The strings in braces become the replay's leading comments, so the saved text still tells
  // which level it belongs to and which settings found it.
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
  // With an error code the call reports trouble instead of throwing, and a directory that already
  // exists is not an error.
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    std::fprintf(stderr, "flightline: cannot make the directory \"%s\": %s\n", directory.c_str(),
                 ec.message().c_str());
    return 1;
  }
  auto begin = std::chrono::steady_clock::now();
  // The catalogue is dereferenced here, so it must not be null. The list becomes 0, 1, 2 and so
  // on, one number for each level in it.
  std::vector<int> levels(static_cast<size_t>(catalogue->levels.size()));
  std::iota(levels.begin(), levels.end(), 0);
  std::vector<LevelSolve> results = SolveLevels(levels, catalogue, threads);
  // Time on the clock for the whole batch. With several threads it can be well below the sum of
  // the seconds printed for the single levels.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  int cleared = 0;
  for (const LevelSolve& r : results) {
    if (!r.report.found) {
      std::fprintf(stderr, "level %d: no stroke found: %s\n", r.level, r.report.Summary().c_str());
      continue;
    }
    // Numbers are padded to two digits: level 7 goes to level_07.txt, while level 120 keeps its
    // three digits.
    std::string path = fmt::format("{}/level_{:02}.txt", directory, r.level);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << r.replay;
    // Flushing before the test brings out errors still hidden in the buffer; a file that could not
    // be opened fails here as well.
    if (!file.flush()) {
      std::fprintf(stderr, "level %d: cannot write \"%s\"\n", r.level, path.c_str());
      continue;
    }
    // Comes after the writing, so a stroke that fails its replay is still left on disk to look at,
    // but the level does not count as cleared.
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
  // One level unsolved, unwritten or not cleared on replay is enough for 1. An empty catalogue
  // compares 0 with 0 and returns 0.
  return cleared == static_cast<int>(results.size()) ? 0 : 1;
}

int DailyMain(const std::string& text) {
  game::CalendarDate date = game::ParseDate(text).value_or(game::CalendarDate{});
  auto begin = std::chrono::steady_clock::now();
  std::string why;
  std::optional<DailyProof> proof = ProveDaily(date, &why);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (!proof) {
    std::fprintf(stderr, "flightline: %s\n", why.c_str());
    return 1;
  }
  std::string lines = game::FormatLevelLines(proof->level);
  // The level travels inside the replay's comments: a summary first, then its code and book line,
  // with the level's own lines added below.
  std::vector<std::string> comment = {
      fmt::format("daily level of {} (difficulty {} of 7), candidate {}, proven in {:.2f} s", text,
                  game::DailyDifficulty(date), proof->entry.attempt, seconds),
      "code: " + game::MakeLevelCode(proof->level),
      "book: " + game::FormatDailyEntry(proof->entry)};
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find('\n', start);
    comment.push_back("  " + lines.substr(start, end - start));
    start = end + 1;
  }
  std::fputs(FormatReplay(proof->attempt, comment).c_str(), stdout);
  return 0;
}

int DailyBookMain(const std::string& text, long days) {
  long first = game::DaysSinceEpoch(game::ParseDate(text).value_or(game::CalendarDate{}));
  int result = 0;
  // Counting in whole days leaves month ends to DateOfDay: three days from 30 January are 30
  // January, 31 January and 1 February. With `days` at zero or below nothing is printed and the
  // result is 0.
  for (long day = first; day < first + days; ++day) {
    std::string why;
    std::optional<DailyProof> proof = ProveDaily(game::DateOfDay(day), &why);
    if (!proof) {
      std::fprintf(stderr, "flightline: %s\n", why.c_str());
      // Remembered for the exit code while the loop carries on, so one unproven day does not cost
      // the days after it.
      result = 1;
      continue;
    }
    std::printf("%s\n", game::FormatDailyEntry(proof->entry).c_str());
    // Proving a day can take long, so each line is pushed out at once; a reader on a pipe sees it,
    // and an interrupted run keeps the days already done.
    std::fflush(stdout);
  }
  return result;
}

int ProveMain(const std::string& path, double maxSeconds) {
  std::string error;
  std::optional<game::LevelDescription> level = ReadLevelInput(path, error);
  if (!level) {
    std::fprintf(stderr, "flightline: %s\n", error.c_str());
    // Kept apart from 1, so a script can tell input that could not be read from a level that was
    // read but not proven.
    return 2;
  }
  SolveReport report = ProveLevel(*level, kPlayerLevelStrokes, maxSeconds);
  if (!report.found) {
    std::fprintf(stderr,
                 "flightline: %s: not proven clearable, so it cannot be published: the solver "
                 "found no clearing stroke (%s)\n  tried: %s\n",
                 path.c_str(), UnprovenReason(report, maxSeconds).c_str(),
                 report.Summary().c_str());
    return 1;
  }
  std::fputs(ProofText(*level, report).c_str(), stdout);
  return 0;
}

int PublishMain(const std::string& path, const std::string& dataDir, double maxSeconds) {
  std::string error;
  std::optional<game::LevelDescription> level = ReadLevelInput(path, error);
  if (!level) {
    std::fprintf(stderr, "flightline: %s\n", error.c_str());
    return 2;
  }
  game::PlayerLevels store(std::filesystem::path(dataDir) / "levels");
  Publication p = PublishLevel(*level, store, kPlayerLevelStrokes, maxSeconds);
  // Tested before anything uses p.saved, whose id names the files below.
  if (!p.error.empty()) {
    std::fprintf(stderr, "flightline: %s\n", p.error.c_str());
    return 1;
  }
  // Worked out before the branch because both endings name this file: the draft's message and the
  // published one.
  std::string file = store.LevelFile(p.saved.id).string();
  if (!p.published) {
    std::fprintf(stderr,
                 "flightline: not proven clearable: the solver found no clearing stroke (%s); "
                 "kept as a draft, %s\n  tried: %s\n",
                 UnprovenReason(p.report, maxSeconds).c_str(), file.c_str(),
                 p.report.Summary().c_str());
    // The draft has been kept, yet the code is still 1, so a caller must not take 1 to mean that
    // nothing was stored.
    return 1;
  }
  std::printf("published %s with its proof %s\ncode: %s\n", file.c_str(),
              store.ProofFile(p.saved.id).string().c_str(), game::MakeLevelCode(*level).c_str());
  return 0;
}

}  // namespace app::solver
