#include "game/ui/LostEntryNotices.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/audio/SoundManagerSettings.h"
#include "game/lang/PlayersLanguage.h"
#include "game/progress/DailyRecord.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelStats.h"
#include "game/settings/PlayerSettings.h"

namespace game {

namespace {

// What the player calls the progress entry under `key`.
std::string ProgressEntryName(const std::string& key) {
  if (key == DataManager::kGameLevelKey) return "The current level";
  if (key == DataManager::kSoundOnKey) return "The sound switch";
  if (key == kDailyClearedKey) return "The daily level's clear";
  for (int level = 0; level < DataManager::MAX_LEVEL; ++level) {
    const char* what = key == LevelBestKey(level) || key == LevelBestClearKey(level) ? "best clear"
                       : key == LevelTriesKey(level)         ? "attempt count"
                       : key == DataManager::LevelKey(level) ? "progress"
                                                             : nullptr;
    if (what) return fmt::format("Level {}'s {}", level + 1, what);
  }
  return "Some saved progress";
}

// What the player calls the setting under `key`.
std::string SettingName(const std::string& key) {
  struct Named {
    const char* key;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {SoundManagerSettings::kMusicVolumeKey, "The music volume"},
      {SoundManagerSettings::kSoundVolumeKey, "The sound volume"},
      {SoundManagerSettings::kMusicMuteKey, "The music's mute switch"},
      {SoundManagerSettings::kSoundMuteKey, "The sounds' mute switch"},
      {settings::kReduceMotionKey, "The reduce motion setting"},
      {settings::kColourBlindKey, "The colour-blind look setting"},
      {settings::kFullScreenKey, "The full screen setting"},
      {kLanguageKey, "The language setting"},
  };
  for (const Named& n : kNames) {
    if (key == n.key) return n.name;
  }
  return "A setting";
}

}  // namespace

std::vector<std::string> LostEntryNotices(const engine::Storage::LostKeys& lost) {
  // One thing to the player is told once, however many of its keys were lost.
  std::vector<std::string> names;
  auto add = [&](std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  };
  for (const std::string& key : lost.progress) add(ProgressEntryName(key));
  for (const std::string& key : lost.settings) add(SettingName(key));

  std::vector<std::string> out;
  for (const std::string& name : names) {
    if (names.size() > kMaxLostEntryNotices && out.size() + 1 == kMaxLostEntryNotices) {
      out.push_back(fmt::format("{} more saved entries could not be read and were reset",
                                names.size() - out.size()));
      break;
    }
    out.push_back(name + " could not be read and was reset");
  }
  return out;
}

}  // namespace game
