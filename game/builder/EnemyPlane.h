#pragma once
// The level builder's companion on the same object: it can put the builder's object back at
// its resting place. Nothing in the game calls it; it does nothing on its own.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace game {

class EnemyCreator;

class EnemyPlane : public engine::Cloneable<EnemyPlane> {
 public:
  engine::Vec3 resetPos{0, -7, 0};
  engine::Handle<EnemyCreator> enemyCreate;

  void OnCreate() override;
  // Sets the object's local position to resetPos.
  void ResetEnemyPlane();
};

}  // namespace game
