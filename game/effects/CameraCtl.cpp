#include "game/effects/CameraCtl.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::Handle<CameraCtl> CameraCtl::instance;

void CameraCtl::OnCreate() { instance.Reset(this); }

void CameraCtl::OnFirstFrame() { cameraShake.Reset(object().Find<CameraShake>()); }

void CameraCtl::CamShake() {
  if (cameraShake) cameraShake->DoShake(0.15f, 0.15f);
}

}  // namespace game
