#pragma once
// The four target templates the level builder copies: plain, bomb, fat and Mars. Each has a
// trigger box on its root that turns with it (RotateEnemy on the root), its body as child 0
// "cube" (a glowing mesh) and a child "Effects" holding "idleEf". The Mars also has
// "marsCube", which carries its own moons (plain targets) and nothing else.
//
// Sizes the catalogue relies on: bodies about one unit across; "cube" has scale 1 where
// targets hang under it (plain, bomb), so attached formations keep their grid spacing; the fat
// body starts at kFatStartScale and shrinks to 1 when reduced (level 68's bombs hang in its
// frame, so they draw in with it); the Mars moons sit at kMoonPositions in the frame of
// "marsCube", clear of the extra moons levels put at (0, 0, 2), (0, 0, -2) and (4, 0, 0).
#include <array>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace game {

inline constexpr float kFatStartScale = 1.3f;
inline constexpr std::array<engine::Vec3, 2> kMoonPositions{engine::Vec3(-2, 0, 0),
                                                            engine::Vec3(2, 0, 0)};
inline constexpr float kMoonScale = 0.6f;
// Colliders reach from y -1 to 1 so the arrow, flying at 0.5, meets them.
inline constexpr float kColliderHeight = 2;

struct TargetTemplates {
  engine::Handle<engine::SceneObject> plain;
  engine::Handle<engine::SceneObject> bomb;
  engine::Handle<engine::SceneObject> fat;
  engine::Handle<engine::SceneObject> mars;
};

TargetTemplates BuildTargetTemplates(engine::Scene& scene);

}  // namespace game
