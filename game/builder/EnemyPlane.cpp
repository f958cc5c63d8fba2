#include "game/builder/EnemyPlane.h"

#include "engine/core/SceneObject.h"
#include "game/builder/EnemyCreator.h"

namespace game {

void EnemyPlane::OnCreate() {
  // The two companions find each other whichever of them is created first.
  enemyCreate.Reset(object().Find<EnemyCreator>());
  if (EnemyCreator* creator = enemyCreate.Get()) creator->enemyPlane.Reset(this);
}

void EnemyPlane::ResetEnemyPlane() { transform().SetLocalPosition(resetPos); }

}  // namespace game
