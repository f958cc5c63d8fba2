/*
 * Proves single levels by placing each in one slot of a copied catalogue and handing that to the
 * solver, then words the result for the editor or for a file. The editor's provers and publishing
 * share this path and differ in their options, in the thread they run on and in what they do with
 * the report. The proof text is made just for a report that found a stroke.
 */
#include "app/solver/LevelProof.h"

#include <fmt/format.h>

#include <atomic>
#include <future>
#include <mutex>

#include "engine/storage/AtomicFile.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelCode.h"

namespace app::solver {

// Works on a copy, so the shipped catalogue stays as it is for its other users. Without a shipped
// catalogue it starts from an empty one, and the resize makes sure the slot exists before it is
// written.
std::shared_ptr<const game::LevelCatalogue> CatalogueWith(const game::LevelDescription& level) {
  std::shared_ptr<const game::LevelCatalogue> shipped = game::ShippedLevelCatalogue();
  auto out = std::make_shared<game::LevelCatalogue>(shipped ? *shipped : game::LevelCatalogue{});
  out->levels.resize(static_cast<size_t>(game::kCatalogueLevelCount));
  game::LevelDescription& slot = out->levels[static_cast<size_t>(kSingleLevelSlot)];
  slot = level;
  // The level may carry another index from where it came; it has to agree with the slot it is
  // played in.
  slot.index = kSingleLevelSlot;
  return out;
}

SolveReport ProveLevel(const game::LevelDescription& level, int maxStrokes, double maxSeconds) {
  SolveOptions options;
  options.maxCandidates = maxStrokes;
  options.maxSeconds = maxSeconds;
  return ProveLevel(level, options);
}

SolveReport ProveLevel(const game::LevelDescription& level, const SolveOptions& options) {
  return Solve(kSingleLevelSlot, CatalogueWith(level), options);
}

std::string ProofText(const game::LevelDescription& level, const SolveReport& report) {
  std::vector<std::string> comment = {
      fmt::format("a player's level, proven clearable: {}", report.outcome.Describe()),
      "code: " + game::MakeLevelCode(level),
      fmt::format("played in slot {} of the shipped catalogue (candidate {} of {} played)",
                  kSingleLevelSlot, report.played, report.planned)};
  return FormatReplay(report.attempt, comment);
}

// Running out of time is told first, and split by whether a stroke was played at all, since "none
// of 0 strokes" would say nothing. With time left, the count of strokes played is the whole
// reason.
std::string UnprovenReason(const SolveReport& report, double maxSeconds) {
  if (report.outOfTime && report.played == 0) {
    return fmt::format("in {:g} s every way it planned ran into a bomb", maxSeconds);
  }
  if (report.outOfTime) {
    return fmt::format("none of {} strokes tried in {:g} s", report.played, maxSeconds);
  }
  return fmt::format("none in {} strokes", report.played);
}

game::LevelProofResult ProofResult(const game::LevelDescription& level, const SolveReport& report,
                                   double maxSeconds) {
  game::LevelProofResult out;
  out.found = report.found;
  out.cancelled = report.cancelled;
  out.outcome = report.found ? report.outcome.Describe() : UnprovenReason(report, maxSeconds);
  // Zero means no target is walled in; a positive number is shown to the player as it is.
  if (report.walledIn > 0) {
    out.reason = fmt::format("target #{} is walled in by bombs", report.walledIn);
    out.walledIn = report.walledIn;
  }
  if (report.found) {
    out.proof = ProofText(level, report);
    out.budgetLeft = report.outcome.budgetLeft;
  }
  return out;
}

SolveOptions EditorSolveOptions(int maxStrokes, double maxSeconds) {
  SolveOptions options;
  options.maxCandidates = maxStrokes;
  options.maxSeconds = maxSeconds;
  options.refuseWalledIn = true;
  return options;
}

EditorProver BackgroundEditorProver(int maxStrokes, double maxSeconds) {
  // One flag a proof: a cancel reaches the proof at work, never the next one.
  auto current = std::make_shared<std::shared_ptr<std::atomic<bool>>>();
  // Both functions below hold the same outer pointer and mutex, so a cancel sees the flag that the
  // latest call to prove put there, even when the functions are copied.
  auto guard = std::make_shared<std::mutex>();
  EditorProver out;
  out.prove = [maxStrokes, maxSeconds, current, guard](game::LevelDescription level) {
    auto stop = std::make_shared<std::atomic<bool>>(false);
    {
      std::lock_guard<std::mutex> lock(*guard);
      *current = stop;
    }
    return std::async(std::launch::async, [level = std::move(level), maxStrokes, maxSeconds, stop] {
      SolveOptions options = EditorSolveOptions(maxStrokes, maxSeconds);
      // The options hold a bare pointer; the task's own copy of `stop` keeps the flag alive until
      // the solver returns, even after a newer proof has replaced it in `current`.
      options.cancel = stop.get();
      return ProofResult(level, ProveLevel(level, options), maxSeconds);
    });
  };
  out.cancel = [current, guard] {
    std::lock_guard<std::mutex> lock(*guard);
    // Empty until the first proof starts, and a cancel then does nothing.
    if (*current) (*current)->store(true);
  };
  return out;
}

game::LevelProver BackgroundProver(int maxStrokes, double maxSeconds) {
  return [maxStrokes, maxSeconds](game::LevelDescription level) {
    // The future comes from std::async, so destroying it waits for the proof to finish; the caller
    // has to keep it while it wants to go on.
    return std::async(std::launch::async, [level = std::move(level), maxStrokes, maxSeconds] {
      return ProofResult(level, ProveLevel(level, maxStrokes, maxSeconds), maxSeconds);
    });
  };
}

std::optional<game::LevelDescription> ReadLevelInput(const std::string& path, std::string& error) {
  engine::FileRead read = engine::ReadWholeFile(path);
  if (!read.exists) {
    error = path + ": cannot open the level";
    return std::nullopt;
  }
  if (!read.error.empty()) {
    error = read.error;
    return std::nullopt;
  }
  std::string_view text = read.data;
  size_t first = text.find_first_not_of(" \t\r\n");
  // Leading blanks are skipped just to tell the two formats apart; the reader chosen still gets
  // the whole text.
  bool code = first != std::string_view::npos && text.substr(first, 3) == "FL1";
  game::LevelLoad load = code ? game::ReadLevelCode(text) : game::ParseSingleLevel(text, path);
  if (!load.ok()) {
    // The code reader is not given the path, so it is put in front here; the other parser received
    // it.
    error = code ? path + ": " + load.error : load.error;
    return std::nullopt;
  }
  return std::move(load.level);
}

Publication PublishLevel(const game::LevelDescription& level, game::PlayerLevels& store,
                         int maxStrokes, double maxSeconds) {
  Publication out;
  out.saved.level = level;
  out.report = ProveLevel(level, maxStrokes, maxSeconds);
  if (out.report.found) out.saved.proof = ProofText(level, out.report);
  // Saved whether proven or not: an empty proof marks a draft, so the proof has to be set before
  // this.
  out.error = store.Save(out.saved);
  out.published = out.error.empty() && out.report.found;
  return out;
}

}  // namespace app::solver
