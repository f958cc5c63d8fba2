#pragma once
// The sizes of the target templates that the catalogue relies on: bodies about one unit
// across; "cube" has scale 1 where targets hang under it (plain, bomb), so attached formations
// keep their grid spacing; the fat body starts at kFatStartScale and shrinks to 1 when reduced
// (level 68's bombs hang in its frame, so they draw in with it); the Mars moons sit at
// kMoonPositions in the frame of "marsCube", clear of the extra moons levels put at (0, 0, 2),
// (0, 0, -2) and (4, 0, 0), and a moon a level adds is scaled like them.
#include <array>

#include "engine/math/Math.h"

namespace game {

inline constexpr float kFatStartScale = 1.3f;
inline constexpr std::array<engine::Vec3, 2> kMoonPositions{engine::Vec3(-2, 0, 0),
                                                            engine::Vec3(2, 0, 0)};
inline constexpr float kMoonScale = 0.6f;
// Colliders reach from y -1 to 1 so the arrow, flying at 0.5, meets them.
inline constexpr float kColliderHeight = 2;

}  // namespace game
