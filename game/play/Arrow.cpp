#include "game/play/Arrow.h"

#include "engine/core/Transform.h"

namespace game {

void Arrow::Awake() {
  arrowPaths.clear();
  obj_arrow.Reset(object().FindChild("obj_arrow"));
}

void Arrow::Start() { ActiveArrow(false); }

void Arrow::ActiveArrow(bool value) {
  object().SetActive(value);
  InitArrowPosition();
  isArrowMoving = value;
}

void Arrow::InitArrowPosition() {
  transform().SetLocalPosition(kRestPosition);
  transform().SetLocalRotation(engine::kIdentityRotation);
  arrowPaths.clear();
}

void Arrow::StopArrowCorutine() {
  if (corutine_ShootingArrow) StopRoutine(corutine_ShootingArrow);
  if (corutine_FinalShootArrow) StopRoutine(corutine_FinalShootArrow);
}

}  // namespace game
