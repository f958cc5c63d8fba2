#pragma once
// Destroys outright whatever tagged "ENEMY" enters the trigger of the object carrying it.
#include "engine/core/Component.h"

namespace game {

class ArrowColliderCtl : public engine::Cloneable<ArrowColliderCtl> {
 public:
  void OnOverlapBegin(engine::Collider& other) override;
};

}  // namespace game
