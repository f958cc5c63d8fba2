#pragma once
// A ready-made shake that the scene can bind to an event.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/effects/CameraShake.h"

namespace game {

class CameraCtl : public engine::Cloneable<CameraCtl> {
 public:
  static engine::Handle<CameraCtl> instance;
  // The shake on the same object, found before the first frame.
  engine::Handle<CameraShake> cameraShake;

  void OnCreate() override;
  void OnFirstFrame() override;

  // A shake of 0.15 seconds.
  void CamShake();
};

}  // namespace game
