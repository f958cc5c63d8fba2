/*
 * Searches a date's candidates for one the solver clears, and replays a stored daily entry. An
 * entry holds the candidate's number and stroke but not its level, so ReplayDaily makes the level
 * again and relies on MakeDailyCandidate giving the same one for the same date and number.
 */
#include "app/solver/DailyProof.h"

#include <fmt/format.h>

#include "app/solver/Solver.h"

namespace app::solver {

std::optional<DailyProof> ProveDaily(const game::CalendarDate& date, std::string* why) {
  SolveOptions options;
  options.maxCandidates = kDailyStrokesPerCandidate;
  std::string tried;
  for (int candidate = 0; candidate < kDailyCandidates; ++candidate) {
    game::LevelDescription level = game::MakeDailyCandidate(date, candidate);
    SolveReport report = Solve(kSingleLevelSlot, CatalogueWith(level), options);
    if (!report.found) {
      // Each failure is kept for the message in case no later candidate is cleared.
      tried += fmt::format("\n  candidate {}: {}", candidate, report.Summary());
      continue;
    }
    DailyProof proof;
    proof.level = std::move(level);
    proof.attempt = report.attempt;
    proof.entry.date = date;
    proof.entry.attempt = candidate;
    proof.entry.waitFrames = report.attempt.waitFrames;
    proof.entry.points = report.attempt.points;
    // Candidates are numbered from 0, so clearing candidate 2 means 3 were tried.
    proof.candidatesTried = candidate + 1;
    return proof;
  }
  if (why) *why = fmt::format("no candidate of {} was cleared:{}", game::FormatDate(date), tried);
  return std::nullopt;
}

Attempt AttemptOf(const game::DailyEntry& entry) {
  Attempt a;
  a.level = kSingleLevelSlot;
  a.waitFrames = entry.waitFrames;
  a.points = entry.points;
  return a;
}

Outcome ReplayDaily(const game::DailyEntry& entry) {
  return RunAttempt(AttemptOf(entry),
                    CatalogueWith(game::MakeDailyCandidate(entry.date, entry.attempt)));
}

}  // namespace app::solver
