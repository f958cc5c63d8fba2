#pragma once
// A level of its own (a player's, the day's) before the solver: played in one slot of the
// shipped catalogue, proven clearable or not, and published among the player's levels only
// with the stroke that proves it.
#include <memory>
#include <optional>
#include <string>

#include "app/solver/Solver.h"
#include "game/editor/LevelProver.h"
#include "game/levels/LevelCatalogue.h"
#include "game/progress/PlayerLevels.h"

namespace app::solver {

// The catalogue slot a single level is played in when it is proven or replayed: a level of
// no special rule (no tutorial hand, no first-level start).
inline constexpr int kSingleLevelSlot = 1;
// Strokes played before a player's level is called unclearable.
inline constexpr int kPlayerLevelStrokes = 60;
// The time the editor gives the solver before it calls a level unclearable: a level the
// solver cannot clear can keep its search busy for minutes.
inline constexpr double kPublishSeconds = 20.0;

// The shipped catalogue with `level` in slot kSingleLevelSlot.
std::shared_ptr<const game::LevelCatalogue> CatalogueWith(const game::LevelDescription& level);
// The solver on one level of its own (in slot kSingleLevelSlot).
SolveReport ProveLevel(const game::LevelDescription& level, int maxStrokes = kPlayerLevelStrokes,
                       double maxSeconds = 0);
SolveReport ProveLevel(const game::LevelDescription& level, const SolveOptions& options);
// Why the solver proved no stroke, in the editor's words: "in 20 s every way it planned ran into
// a bomb", "none of 12 strokes tried in 20 s", "none in 60 strokes".
std::string UnprovenReason(const SolveReport& report, double maxSeconds);
// The proof as kept beside a published level: the winning attempt as a replay, the level's
// code and the outcome in its comments.
std::string ProofText(const game::LevelDescription& level, const SolveReport& report);

// A level from a file: one level's lines (as in the data directory's levels) or a share code
// (FL1 ...). Nothing when the file or the level is bad; then `error` says why.
std::optional<game::LevelDescription> ReadLevelInput(const std::string& path, std::string& error);

// What the editor is told of a proof: found or not, the proof as ProofText, the outcome or
// UnprovenReason, a walled-in target's reason in plain words, the budget the stroke left.
game::LevelProofResult ProofResult(const game::LevelDescription& level, const SolveReport& report,
                                   double maxSeconds);
// How the editor's provers search: at most `maxStrokes` candidates in `maxSeconds`, giving up
// at once on a walled-in target.
SolveOptions EditorSolveOptions(int maxStrokes, double maxSeconds);
// The editor's prover: ProveLevel on a thread of its own (scenes of its own, as the managers
// are per scene), at most `maxSeconds`, its proof as ProofText.
game::LevelProver BackgroundProver(int maxStrokes = kPlayerLevelStrokes,
                                   double maxSeconds = kPublishSeconds);
// The editor's prover with its way to cancel: gives up at once on a walled-in target (its
// reason in plain words) and stops a proof when cancelled, within a candidate's play.
struct EditorProver {
  game::LevelProver prove;
  game::LevelProofCancel cancel;
};
EditorProver BackgroundEditorProver(int maxStrokes = kPlayerLevelStrokes,
                                    double maxSeconds = kPublishSeconds);

struct Publication {
  bool published = false;  // proven and kept with its proof; else kept as a draft
  std::string error;       // the store could not keep it (then nothing changed)
  SolveReport report;
  game::PlayerLevel saved;
};
// Proves `level` (for at most `maxSeconds`, as the editor does) and keeps it in `store`: with
// its proof when proven, as a draft otherwise.
Publication PublishLevel(const game::LevelDescription& level, game::PlayerLevels& store,
                         int maxStrokes = kPlayerLevelStrokes, double maxSeconds = kPublishSeconds);

}  // namespace app::solver
