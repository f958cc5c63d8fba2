#pragma once
// Lets scene controls (buttons, sliders) drive the sound manager: bind their actions to these.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SoundManagerComponent : public engine::Cloneable<SoundManagerComponent> {
 public:
  void PlaySound(const std::string& name);
  void PlaySoundNotPausable(const std::string& name);
  void ChangeSoundVolume(float volume);
  void ChangeMusicVolume(float volume);
  void ToggleMusicMuted();
  void ToggleSoundMuted();
};

}  // namespace game
