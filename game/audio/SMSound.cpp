/*
 * Adjusts one playing sound through its audio source, and leaves the source alone once the handle
 * is no longer valid.
 */
#include "game/audio/SMSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"

namespace game {

// The share is kept in SelfVolume so that the manager can scale it again later: a corrected sound
// volume of 0.5 and a share of 0.8 give the source 0.4.
SMSound& SMSound::SetVolume(float volume) {
  SelfVolume = volume;
  if (engine::AudioSource* s = LiveSource()) {
    if (SoundManager* manager = SoundManager::Instance())
      s->volume = manager->GetSettings().GetSoundVolumeCorrected() * volume;
  }
  return *this;
}

SMSound& SMSound::SetLooped(bool looped) {
  if (engine::AudioSource* s = LiveSource()) s->loop = looped;
  return *this;
}

SMSound& SMSound::SetPausable(bool pausable) {
  if (engine::AudioSource* s = LiveSource()) s->ignorePause = !pausable;
  return *this;
}

SMSound& SMSound::Set3D(bool is3D) {
  if (engine::AudioSource* s = LiveSource()) s->positional = is3D ? 1.0f : 0.0f;
  return *this;
}

SMSound& SMSound::AttachToObject(engine::Transform& target) {
  IsAttachedToTransform = true;
  Attach.Reset(&target.object());
  if (engine::AudioSource* s = LiveSource()) s->transform().SetPosition(target.position());
  return *this;
}

SMSound& SMSound::SetPosition(engine::Vec3 position) {
  if (engine::AudioSource* s = LiveSource()) s->transform().SetPosition(position);
  return *this;
}

// The manager keeps the stopped sound listed, and the handle valid, until its clean-up takes it.
void SMSound::Stop() {
  if (!IsValid) return;
  if (SoundManager* manager = SoundManager::Instance()) manager->Stop(*this);
}

}  // namespace game
