#pragma once
// A ready-made shake that the scene can bind to an event.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/effects/CameraShake.h"

namespace engine {
class Scene;
}

namespace game {

class CameraCtl : public engine::Cloneable<CameraCtl> {
 public:
  // The one created last in the current scene (or in `scene`).
  static CameraCtl* instance();
  static CameraCtl* instance(const engine::Scene& scene);
  // The shake on the same object, found before the first frame.
  engine::Handle<CameraShake> cameraShake;

  void OnCreate() override;
  void OnFirstFrame() override;

  // A shake of 0.15 seconds.
  void CamShake();
};

}  // namespace game
