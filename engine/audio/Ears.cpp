/*
 * Puts the listener on the scene's audio list while it is active.
 */
#include "engine/audio/Ears.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

void Ears::OnActivate() { scene().System<AudioSystem>().Register(*this); }

void Ears::OnDeactivate() {
  // With no audio system found there is no list to leave.
  if (auto* audio = scene().FindSystem<AudioSystem>()) audio->Unregister(*this);
}

}  // namespace engine
