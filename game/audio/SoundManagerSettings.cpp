/*
 * Reads the authored half of the sound settings from JSON and moves the other half, two volumes
 * and two mutes, to and from the key-value store. FromResources fetches the text and hands it to
 * FromJson, which starts from a default object and overwrites it field by field, so a bad field
 * costs only itself. FromJson leaves the stored half alone: until LoadSettings runs, the volumes
 * are 1.0 and the mutes off. Each setter then changes one value and writes all four back, so
 * LoadSettings has to come first or the other three saved values are replaced by defaults.
 */
#include "game/audio/SoundManagerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace game {

namespace {

using Json = nlohmann::json;

// A number field; a missing one keeps the default, a wrong one says so and keeps it too.
void ReadNumber(const Json& record, const char* field, float& value, const std::string& origin) {
  auto it = record.find(field);
  if (it == record.end()) return;
  // Integers pass this test too, so 2 is read as 2.0f. A JSON null does not pass and is reported,
  // whereas ReadGroup takes null as absent.
  if (!it->is_number()) {
    engine::log::Error("{}: field '{}' must be a number, not {}; using {}", origin, field,
                       it->type_name(), value);
    return;
  }
  value = it->get<float>();
}

// Makes a new group on every call, so music and sound never share one even under the same name.
// Only the name is required: the volume falls back to 1.0, and a mute that is not a boolean is
// passed over without a message.
std::shared_ptr<engine::MixGroup> ReadGroup(const Json& record, const char* field,
                                            const std::string& origin) {
  auto it = record.find(field);
  if (it == record.end() || it->is_null()) return nullptr;
  if (!it->is_object() || !it->contains("name") || !(*it)["name"].is_string()) {
    engine::log::Error("{}: field '{}' must be an object with a \"name\" text; using none", origin,
                       field);
    return nullptr;
  }
  auto group = std::make_shared<engine::MixGroup>();
  group->name = (*it)["name"].get<std::string>();
  float volume = 1.0f;
  // The longer origin tells the nested field apart: the message starts "SoundManagerSettings
  // MusicAudioMixerGroup: field 'volume'".
  ReadNumber(*it, "volume", volume, origin + " " + field);
  group->volume = volume;
  if (auto mute = it->find("mute"); mute != it->end() && mute->is_boolean())
    group->mute = mute->get<bool>();
  return group;
}

}  // namespace

std::optional<SoundManagerSettings> SoundManagerSettings::FromResources(
    const engine::Assets& resources) {
  auto text = resources.Load<engine::TextAsset>(kResource);
  if (!text) return std::nullopt;
  return FromJson(text->text, std::string(kResource), resources);
}

SoundManagerSettings SoundManagerSettings::FromJson(std::string_view json,
                                                    const std::string& origin,
                                                    const engine::Assets& resources) {
  SoundManagerSettings s;
  // The false turns exceptions off, so a syntax error yields a discarded value instead of
  // throwing.
  Json record = Json::parse(json, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    // Say where: the parser's own message carries the byte offset.
    try {
      // Text that is valid JSON but no object, such as an array, parses here without throwing and
      // goes on to the second message.
      record = Json::parse(json);
    } catch (const Json::parse_error& e) {
      engine::log::Error("{}: not valid JSON ({}); using the default settings", origin, e.what());
      return s;
    }
    engine::log::Error("{}: must be a JSON object; using the default settings", origin);
    return s;
  }
  ReadNumber(record, "MusicVolumeCorrection", s.MusicVolumeCorrection, origin);
  ReadNumber(record, "SoundVolumeCorrection", s.SoundVolumeCorrection, origin);
  ReadNumber(record, "MusicFadeTime", s.MusicFadeTime, origin);
  s.MusicAudioMixerGroup = ReadGroup(record, "MusicAudioMixerGroup", origin);
  s.SoundAudioMixerGroup = ReadGroup(record, "SoundAudioMixerGroup", origin);
  if (auto it = record.find("PreloadedLoadedClips"); it != record.end() && !it->is_null()) {
    if (!it->is_array()) {
      engine::log::Error("{}: field 'PreloadedLoadedClips' must be an array of clip paths", origin);
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& path = (*it)[i];
        if (!path.is_string()) {
          engine::log::Error("{}: PreloadedLoadedClips[{}] must be a clip path", origin, i);
          continue;
        }
        // Skipped entries leave no gap: if entry 1 of three is missing, entries 0 and 2 end up at
        // positions 0 and 1. The index in a message is the one in the JSON array.
        auto clip = resources.Load<engine::AudioClip>(path.get<std::string>());
        if (!clip) {
          engine::log::Error("{}: PreloadedLoadedClips[{}]: no clip '{}'", origin, i,
                             path.get<std::string>());
          continue;
        }
        s.PreloadedLoadedClips.push_back(std::move(clip));
      }
    }
  }
  if (auto it = record.find("CueVolumes"); it != record.end() && !it->is_null()) {
    if (!it->is_object()) {
      engine::log::Error("{}: field 'CueVolumes' must be an object of cue names and volumes",
                         origin);
    } else {
      for (const auto& [name, value] : it->items()) {
        // Both ends are allowed. A value outside is dropped, not clamped: 1.2 leaves the cue
        // without an entry.
        if (!value.is_number() || value.get<float>() < 0.0f || value.get<float>() > 1.0f) {
          engine::log::Error("{}: CueVolumes.{} must be a volume from 0 to 1", origin, name);
          continue;
        }
        s.CueVolumes[name] = value.get<float>();
      }
    }
  }
  return s;
}

void SoundManagerSettings::LoadSettings(const engine::Settings& store) {
  _volumeMusic = store.GetFloat(kMusicVolumeKey, 1.0f);
  _volumeSound = store.GetFloat(kSoundVolumeKey, 1.0f);
  _mutedMusic = store.GetInt(kMusicMuteKey, 0) == 1;
  _mutedSound = store.GetInt(kSoundMuteKey, 0) == 1;
}

// Stores the raw volumes. The correction is multiplied in on reading, so a volume of 0.5 with a
// correction of 0.6 is saved as 0.5 and read as 0.3 by the corrected getter.
void SoundManagerSettings::SaveSettings(engine::Settings& store) const {
  // The store reaches the disk at the end of the frame, one atomic write for any number of
  // changes (a dragged slider changes the volume every frame).
  store.SetFloat(kMusicVolumeKey, _volumeMusic);
  store.SetFloat(kSoundVolumeKey, _volumeSound);
  store.SetInt(kMusicMuteKey, _mutedMusic ? 1 : 0);
  store.SetInt(kSoundMuteKey, _mutedSound ? 1 : 0);
}

// No audio source is touched here; a playing track takes the new value in
// SoundManager::ApplyMusicVolume.
void SoundManagerSettings::SetMusicVolume(float volume, engine::Settings& store) {
  _volumeMusic = volume;
  SaveSettings(store);
}

void SoundManagerSettings::SetSoundVolume(float volume, engine::Settings& store) {
  _volumeSound = volume;
  SaveSettings(store);
}

void SoundManagerSettings::SetMusicMuted(bool muted, engine::Settings& store) {
  _mutedMusic = muted;
  SaveSettings(store);
}

void SoundManagerSettings::SetSoundMuted(bool muted, engine::Settings& store) {
  _mutedSound = muted;
  SaveSettings(store);
}

}  // namespace game
