#include "game/effects/EffectLifetime.h"

#include "engine/core/Scene.h"

namespace game {

void EffectLifetime::Update() {
  age_ += time().deltaTime;
  if (age_ >= lifetime && !object().isDestroying()) scene().Destroy(&object());
}

}  // namespace game
