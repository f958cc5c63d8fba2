#pragma once
// The authored parts of the shot: the launcher's collider, the arrow's collider (tag
// "Player"), the path recorder's template, the play-field boundary and the targets' hit
// components (TargetHits.h).
//   launcher collider   a box reaching higher than the boundary, so that the picking ray
//                       from the camera meets it first
//   arrow collider      a thin box around the arrow at height 0.5; targets stand at 0 with
//                       colliders about 2 units tall, so the two always overlap in height
//   "ArrowBoundary"     a trigger box over exactly the visible field (x -1.25..21.25,
//                       z 0..40): the arrow is out once it has fully crossed the edge
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/scene/GameScene.h"

namespace game {

inline constexpr engine::Vec3 kLauncherColliderSize{4.0f, 6.0f, 3.0f};
inline constexpr engine::Vec3 kArrowColliderSize{0.4f, 0.4f, 1.2f};
inline constexpr engine::Vec3 kBoundaryCentre{10.0f, 0.5f, 20.0f};
inline constexpr engine::Vec3 kBoundarySize{22.5f, 2.0f, 40.0f};

// Adds the shot's parts to a built game scene.
void AuthorPlay(engine::Scene& scene, GameScene& game);

}  // namespace game
