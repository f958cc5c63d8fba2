#pragma once
// Whether a level's target cannot be reached at all: bombs (and Mars bodies) standing so close
// around it that no gap lets the arrow through. The planner would search for minutes
// before giving up on such a level, so the editor asks this first and says why in plain words.
#include "app/solver/LevelMotion.h"
#include "game/levels/LevelCatalogue.h"

namespace app::solver {

// The number of a target that no path from the launcher reaches past the bombs and Mars
// bodies at any moment of the recorded motion (the first such), or 0. Each moment is looked at
// as it stands, the walls where they are then, so a wall that turns or moves is a wall only
// while it leaves no gap.
int WalledInTarget(const LevelMotion& motion, const game::LevelDescription& level);

}  // namespace app::solver
