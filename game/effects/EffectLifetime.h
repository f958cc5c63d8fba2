#pragma once
// Removes a one-shot effect (a burst of particles) once it has played out, so effects that
// hits leave behind do not pile up in the effect group.
#include "engine/core/Component.h"

namespace game {

class EffectLifetime : public engine::Cloneable<EffectLifetime> {
 public:
  float lifetime = 1.0f;  // seconds from creation to removal

  void OnFrame() override;

 private:
  float age_ = 0.0f;
};

}  // namespace game
