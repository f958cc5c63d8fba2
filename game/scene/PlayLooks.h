#pragma once
// How the shot looks: the launcher's glowing pad, the arrow's body (a shaft and a diamond
// head under "obj_arrow") and its trail, the drawn path's ribbon on the recorder template, and
// the arrow's explosion.
#include "engine/core/Scene.h"

namespace game {

// The pad under the launcher; added after the arrow, which stays its first child.
void AddLauncherLook(engine::Scene& scene, engine::SceneObject& launcher);
// The body under `obj_arrow` and the flight trail on the arrow itself.
void AddArrowLook(engine::Scene& scene, engine::SceneObject& arrow, engine::SceneObject& obj_arrow);
// The ribbon that traces the drawn path: the recorder is moved to every recorded point.
void AddPathLook(engine::SceneObject& recorderTemplate);
// The arrow's explosion, made at the scene's top level.
engine::SceneObject* ArrowExplosionTemplate(engine::Scene& scene);

}  // namespace game
