#include "game/play/Player.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/play/PlayEvents.h"
#include "game/play/PlayState.h"

namespace game {

void Player::OnCreate() {
  engine::SceneObject* first = object().GetChild(0);
  arrow.Reset(first ? first->Find<Arrow>() : nullptr);
}

void Player::OnPress() {
  if (PlayState* gm = PlayState::instance(scene()); gm && gm->watching()) return;
  Press();
}

void Player::OnRelease() {
  if (PlayState* gm = PlayState::instance(scene()); gm && gm->watching()) return;
  Release();
}

void Player::Press() {
  PlayState* gm = PlayState::instance(scene());
  if (!gm || !gm->isEnableTouch || !arrowPath) return;
  // One recorder at most: a second finger, or a press after a lost release, goes on with the
  // path being drawn instead of leaving it to spend the budget for ever.
  if (tmpArrowPath) return;
  PlayEvents::Of(scene()).onPlayTutorial.Invoke(false);
  engine::SceneObject* recorder =
      scene().Instantiate(arrowPath->object(), arrowPathParentObj.Get());
  tmpArrowPath.Reset(recorder->Find<ArrowPath>());
  if (!tmpArrowPath) return;
  tmpArrowPath->isPathCreateAble = true;
  tmpArrowPath->InitArrowPath();
  tape.Press(time().frameCount, tmpArrowPath->lastPoint);
  if (arrow) arrow->object().SetActive(true);
}

void Player::Release() {
  PlayState* gm = PlayState::instance(scene());
  // A release whose press was ignored has no recorder of its own: nothing to end.
  if (gm && gm->isEnableTouch && Drawing()) {
    tape.Release(time().frameCount);
    EndPathCreate();
  }
}

void Player::EndPathCreate() {
  if (!tmpArrowPath) return;
  tmpArrowPath->isPathCreateAble = false;
  if (arrow) arrow->Shoot(tmpArrowPath->GetPathPoints());
  if (PlayState* gm = PlayState::instance(scene())) gm->SetEnableTouch(false);
  scene().Destroy(&tmpArrowPath->object());
  PlayEvents::Of(scene()).onEndPathCreate.Invoke();
}

void Player::CancelPath() {
  if (!tmpArrowPath) return;
  tmpArrowPath->isPathCreateAble = false;
  scene().Destroy(&tmpArrowPath->object());
  tmpArrowPath.Reset(nullptr);
}

}  // namespace game
