#pragma once
// Makes one candidate stroke for a level from its recorded motion: the arrow, flying one
// drawn point a frame, pursues the targets one after another (the soonest to reach first,
// sometimes the second soonest), turns aside from bombs and Mars bodies where they will be
// when it passes, goes through fat targets, out and in again, and leaves the field along a
// clear line. The press waits so the flight meets the targets where the plan expects them.
#include <cstdint>
#include <optional>
#include <string>

#include "app/solver/Attempt.h"
#include "app/solver/LevelMotion.h"

namespace app::solver {

struct PlanParams {
  int waitFrames = 0;      // wished frames before the press; the plan may need more
  float step = 1.0f;       // distance between drawn points (the arrow's speed a frame)
  float secondChoice = 0;  // chance of pursuing the second-soonest target instead
  float margin = 0.3f;     // room kept around bombs and Mars bodies
  uint32_t seed = 1;
  std::string Describe() const;
};

// Empty when the plan found no way (boxed in, or out of points); then `why` says so.
std::optional<Attempt> Plan(const LevelMotion& motion, const PlanParams& params,
                            std::string* why = nullptr);

// Rounds like the replay text does, so a planned attempt and its replay are the same.
engine::Vec2 SnapToReplay(engine::Vec2 p);

// The time budget a stroke of these points costs (frames and distance, as the launcher
// charges them), from the press to the release.
float BudgetCost(const Attempt& attempt);

}  // namespace app::solver
