#pragma once
// Carries out one level description with the level builder's operations: places every target
// on its grid point in its group, starts its motion, hides what is hidden, hangs the attached
// targets under their carriers and shows the hint.
#include <vector>

#include "engine/math/Math.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

class EnemyCreator;

// `points` is the grid's point list; the catalogue's points index it (checked by the loader
// against 665 points; a smaller grid skips the targets it cannot place, with a log line).
void BuildLevel(EnemyCreator& creator, const LevelDescription& level,
                const std::vector<engine::Vec3>& points);

}  // namespace game
