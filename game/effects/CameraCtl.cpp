/*
 * Registers itself as its scene's current instance on creation, looks up the shake on its own
 * object at the first frame, and forwards CamShake to it.
 */
#include "game/effects/CameraCtl.h"

#include "engine/core/PerScene.h"
#include "engine/core/SceneObject.h"

namespace game {

CameraCtl* CameraCtl::instance() { return engine::PerScene<CameraCtl>::Get(); }
CameraCtl* CameraCtl::instance(const engine::Scene& scene) {
  return engine::PerScene<CameraCtl>::Get(&scene);
}

void CameraCtl::OnCreate() { engine::PerScene<CameraCtl>::Set(scene(), this); }

void CameraCtl::OnFirstFrame() { cameraShake.Reset(object().Find<CameraShake>()); }

void CameraCtl::CamShake() {
  // Does nothing before the first frame or when the object has no shake.
  if (cameraShake) cameraShake->DoShake(0.15f, 0.15f);
}

}  // namespace game
