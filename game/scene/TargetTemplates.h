#pragma once
// The four target templates the level builder copies: plain, bomb, fat and Mars. Each has a
// trigger box on its root that turns with it (RotateEnemy on the root), its body as child 0
// "cube" (a glowing mesh) and a child "Effects" holding "idleEf". The Mars also has
// "marsCube", which carries its own moons (plain targets) and nothing else.
// Their sizes are in TargetSizes.h.
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/targets/TargetSizes.h"

namespace game {

struct TargetTemplates {
  engine::Handle<engine::SceneObject> plain;
  engine::Handle<engine::SceneObject> bomb;
  engine::Handle<engine::SceneObject> fat;
  engine::Handle<engine::SceneObject> mars;
};

TargetTemplates BuildTargetTemplates(engine::Scene& scene);

}  // namespace game
