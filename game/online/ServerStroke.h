#pragma once
// A clear's stroke as the server replays it ({"wait": W, "points": [[x, z], ...]}): the frames
// waited after the level's fade before the press on the launcher, then the finger a frame,
// released at the last point. The game's tape counts from the level's start, the fade
// included, and holds the finger of the press's own frame, which the replay's press makes.
#include <nlohmann/json.hpp>

#include "game/progress/Stroke.h"

namespace game::online {

nlohmann::json ServerStroke(const Stroke& stroke, long fadeFrames);
// The budget left (0 to 1) as the server and the stage list keep it: thousandths.
int BudgetThousandths(float left);

}  // namespace game::online
