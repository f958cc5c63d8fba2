#pragma once
// The player's progress as the server merges it (POST /v1/progress): the 88 levels' states,
// attempts and best budgets, the day last cleared and the player's own levels by code; and the
// merged answer taken back into this device's stores by the same rule, so nothing either side
// holds is ever lost: a state and a best only grow, a level only becomes cleared, a level of the
// player's unknown here is kept as a new one (a draft: the server keeps no proof). Attempts are
// sent as this device's own count and never taken back (the server adds every device's up).
#include <nlohmann/json.hpp>
#include <string>

#include "game/online/Said.h"

namespace engine {
class Scene;
}

namespace game::online {

nlohmann::json LocalProgress(engine::Scene& scene);

struct MergeOutcome {
  int levelsGained = 0;  // level states raised
  int bestsRaised = 0;
  int levelsAdded = 0;  // player's levels new to this device
  Said error;           // the answer did not read, or a level could not be kept
};
MergeOutcome MergeProgress(engine::Scene& scene, const nlohmann::json& merged);

}  // namespace game::online
