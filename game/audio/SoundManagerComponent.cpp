/*
 * Forwards control events to the static operations of SoundManager and holds no state of its own,
 * so several components can act on the same settings.
 */
#include "game/audio/SoundManagerComponent.h"

#include "game/audio/SoundManager.h"

namespace game {

void SoundManagerComponent::PlaySound(const std::string& name) { SoundManager::PlaySound(name); }

void SoundManagerComponent::PlaySoundNotPausable(const std::string& name) {
  SoundManager::PlaySoundUI(name);
}

void SoundManagerComponent::ChangeSoundVolume(float volume) {
  SoundManager::SetSoundVolume(volume);
}

void SoundManagerComponent::ChangeMusicVolume(float volume) {
  SoundManager::SetMusicVolume(volume);
}

// Flips the stored value; with no manager the getter gives false and the setter does nothing.
void SoundManagerComponent::ToggleMusicMuted() {
  SoundManager::SetMusicMuted(!SoundManager::GetMusicMuted());
}

void SoundManagerComponent::ToggleSoundMuted() {
  SoundManager::SetSoundMuted(!SoundManager::GetSoundMuted());
}

}  // namespace game
