#pragma once
// The sound manager's settings: authored values from the resource "SoundManagerSettings" (a
// JSON file; defaults when absent) and the volumes and mutes kept in the plain stored
// settings. Volumes are never clamped.
//
//   { "MusicVolumeCorrection": 0.6, "SoundVolumeCorrection": 1.0, "MusicFadeTime": 2.0,
//     "MusicAudioMixerGroup": {"name": "Music", "volume": 1.0},
//     "SoundAudioMixerGroup": {"name": "Sound"},
//     "PreloadedLoadedClips": ["SoundManager/Sounds/buttonClick"] }
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixGroup.h"
#include "engine/storage/Settings.h"

namespace engine {
class Assets;
}

namespace game {

class SoundManagerSettings {
 public:
  static constexpr const char* kResource = "SoundManagerSettings";
  static constexpr const char* kMusicVolumeKey = "SM_MusicVolume";
  static constexpr const char* kSoundVolumeKey = "SM_SoundVolume";
  static constexpr const char* kMusicMuteKey = "SM_MusicMute";
  static constexpr const char* kSoundMuteKey = "SM_SoundMute";

  float MusicVolumeCorrection = 1.0f;
  float SoundVolumeCorrection = 1.0f;
  float MusicFadeTime = 2.0f;
  std::shared_ptr<engine::MixGroup> MusicAudioMixerGroup;
  std::shared_ptr<engine::MixGroup> SoundAudioMixerGroup;
  std::vector<std::shared_ptr<engine::AudioClip>> PreloadedLoadedClips;
  // The soft cues' own volumes, 0 to 1, by cue name ("CueVolumes"; see SoundCues.h): they
  // play under the sound volume like every effect, at this share of it.
  std::map<std::string, float> CueVolumes;

  // The record from the resource, or empty when there is none. A damaged record logs an
  // error naming the file and the field and falls back to the defaults where it is damaged.
  static std::optional<SoundManagerSettings> FromResources(const engine::Assets& resources);
  // Parses a record's JSON; `origin` names it in messages. Preloaded clips are loaded through
  // `resources`.
  static SoundManagerSettings FromJson(std::string_view json, const std::string& origin,
                                       const engine::Assets& resources);

  // The four stored keys: the volumes as floats (default 1.0), the mutes as integers of which
  // only 1 means muted (default 0).
  void LoadSettings(const engine::Settings& store);
  void SaveSettings(engine::Settings& store) const;

  // Each setter stores the value and saves all four keys.
  void SetMusicVolume(float volume, engine::Settings& store);
  void SetSoundVolume(float volume, engine::Settings& store);
  void SetMusicMuted(bool muted, engine::Settings& store);
  void SetSoundMuted(bool muted, engine::Settings& store);
  float GetMusicVolume() const { return _volumeMusic; }
  float GetSoundVolume() const { return _volumeSound; }
  bool GetMusicMuted() const { return _mutedMusic; }
  bool GetSoundMuted() const { return _mutedSound; }
  float GetMusicVolumeCorrected() const { return _volumeMusic * MusicVolumeCorrection; }
  float GetSoundVolumeCorrected() const { return _volumeSound * SoundVolumeCorrection; }

 private:
  float _volumeMusic = 1.0f;
  float _volumeSound = 1.0f;
  bool _mutedMusic = false;
  bool _mutedSound = false;
};

}  // namespace game
