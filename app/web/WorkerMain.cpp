// What the page's worker calls: the solver on one level, in the same program as the page's
// game (the module starts there without its main). The worker has the asset package at
// /assets, as the page does.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/solver/LevelProof.h"
#include "game/levels/LevelCode.h"

extern "C" {

// Proves the level of share code `code` as the editor's publishing does. Returns JSON
// {"found", "proof", "outcome", "reason", "walledIn", "budgetLeft"} or {"error"}, in memory the
// caller frees.
EMSCRIPTEN_KEEPALIVE char* flightline_prove(const char* code) {
  nlohmann::json answer;
  game::LevelLoad load = game::ReadLevelCode(code ? code : "");
  if (!load.ok()) {
    answer = {{"error", load.error}};
  } else {
    app::solver::SolveReport report = app::solver::ProveLevel(
        *load.level, app::solver::EditorSolveOptions(app::solver::kPlayerLevelStrokes,
                                                     app::solver::kPublishSeconds));
    game::LevelProofResult result =
        app::solver::ProofResult(*load.level, report, app::solver::kPublishSeconds);
    answer = {{"found", result.found},       {"proof", result.proof},
              {"outcome", result.outcome},   {"reason", result.reason},
              {"walledIn", result.walledIn}, {"budgetLeft", result.budgetLeft}};
  }
  std::string json = answer.dump();
  char* out = static_cast<char*>(std::malloc(json.size() + 1));
  if (out) std::memcpy(out, json.c_str(), json.size() + 1);
  return out;
}

}  // extern "C"
