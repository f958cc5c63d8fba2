#pragma once
// Jolts the camera sideways after hits. Lives on the main camera's object; callers reach it
// through `instance()`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace game {

class CameraShake : public engine::Cloneable<CameraShake> {
 public:
  // The one created last in the current scene (or in `scene`).
  static CameraShake* instance();
  static CameraShake* instance(const engine::Scene& scene);

  // Where every shake leaves the camera, relative to its parent.
  static constexpr engine::Vec3 kRestPosition{10.0f, 10.0f, 20.0f};

  engine::RoutineHandle shakeCoroutine;

  void OnCreate() override;

  // Cuts a running shake short (without moving back) and starts a new one. The step size is
  // the duration: the second argument is accepted for callers but has no effect.
  void DoShake(float duration, float magnitude);
  // Random sideways steps of at most `magnitude` each frame for `duration` seconds, drifting
  // from wherever the camera stands, then back to the rest position. Not started.
  engine::Routine Shake(float duration, float magnitude);
};

}  // namespace game
