#pragma once
// The editor's solver in the page. The page has one thread, and a proof takes up to the
// editor's 20 s, so the page's worker (web/site/prove-worker.js) runs the same program's
// solver beside it: a level goes there as its share code, and the answer comes back to the
// promise its number names, which the editor polls from its frames as it does on the desktop.
#include <future>
#include <map>
#include <string>

#include "game/editor/LevelProver.h"

namespace app::web {

class WorkerProver {
 public:
  // A prover for the editor that hands each level to the worker.
  game::LevelProver Prover();
  // The worker's answer to request `id` as JSON {"found", "proof", "outcome", "reason",
  // "walledIn", "budgetLeft"}, or its failure ({"error"}). An unknown id (an answer that came
  // twice) is ignored.
  void Answer(int id, const std::string& json);

 private:
  std::map<int, std::promise<game::LevelProofResult>> waiting_;
  int next_ = 1;
};

}  // namespace app::web
