/*
 * Registers the listener with the scene's AudioSystem on activation and withdraws it on
 * deactivation, if that system still exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioListener::OnActivate() { scene().System<AudioSystem>().Register(*this); }

void AudioListener::OnDeactivate() {
  if (auto* audio = scene().FindSystem<AudioSystem>()) audio->Unregister(*this);
}

}  // namespace engine
