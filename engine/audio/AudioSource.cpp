/*
 * Records what a source should be doing and leaves the sound itself to AudioSystem. Play only sets
 * flags; the system's end-of-frame Sync starts the voice and fills in voice_, and clears playing_
 * when the voice ends.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

// Lists the settings by hand, so a new setting must be added here or copies lose it.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      clip(o.clip),
      volume(o.volume),
      mute(o.mute),
      loop(o.loop),
      priority(o.priority),
      positional(o.positional),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      ignorePause(o.ignorePause),
      mixGroup(o.mixGroup),
      playOnCreate(o.playOnCreate) {}

void AudioSource::Play() {
  if (!registered_) {
    log::Warning("cannot play the audio source on '{}': it is not enabled", name());
    return;
  }
  // Comes before the clip checks, so a Play that fails still ends the previous sound.
  Stop();
  if (!clip) return;
  SampleState state = clip->loadState();
  if (state == SampleState::Unloaded) {
    if (!clip->loadsOwnSamples) {
      log::Warning("cannot play '{}': its audio data is not loaded", clip->name());
      return;
    }
    clip->LoadSamples();
    // Read again: it may now be Loading, which still counts as playing.
    state = clip->loadState();
  }
  if (state == SampleState::Failed) return;
  playing_ = true;
  startPending_ = true;
}

void AudioSource::Stop() {
  if (voice_ != 0) {
    if (auto* audio = scene().FindSystem<AudioSystem>()) audio->StopVoice(*this);
    // Cleared after StopVoice, which reads it.
    voice_ = 0;
  }
  playing_ = false;
  startPending_ = false;
}

void AudioSource::OnActivate() {
  // Must precede Play, which refuses an unregistered source.
  scene().System<AudioSystem>().Register(*this);
  if (playOnCreate && clip) Play();
}

void AudioSource::OnDeactivate() {
  Stop();
  if (auto* audio = scene().FindSystem<AudioSystem>()) audio->Unregister(*this);
}

}  // namespace engine
