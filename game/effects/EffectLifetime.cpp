/*
 * Adds up frame time and destroys its own object once `lifetime` is reached, asking only if
 * destruction is not already under way.
 */
#include "game/effects/EffectLifetime.h"

#include "engine/core/Scene.h"

namespace game {

void EffectLifetime::OnFrame() {
  age_ += time().frameSeconds;
  if (age_ >= lifetime && !object().isDestroying()) scene().Destroy(&object());
}

}  // namespace game
