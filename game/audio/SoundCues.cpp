/*
 * Plays a cue as a pausable sound, then scales it to its share.
 */
#include "game/audio/SoundCues.h"

#include <string>

#include "game/audio/SMSound.h"
#include "game/audio/SoundManager.h"

namespace game::cues {

void Play(const char* name) {
  SoundManager* manager = SoundManager::Instance();
  if (!manager) return;
  const auto& volumes = manager->GetSettings().CueVolumes;
  auto it = volumes.find(name);
  float volume = it == volumes.end() ? kDefaultVolume : it->second;
  // Null means there is no manager; a refused sound still comes back as a handle.
  if (auto sound = SoundManager::PlaySound(std::string(name))) sound->SetVolume(volume);
}

bool IsCue(std::string_view name) { return name.rfind("cue_", 0) == 0; }

}  // namespace game::cues
