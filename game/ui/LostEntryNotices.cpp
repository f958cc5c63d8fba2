/*
 * Turns the storage keys that were lost into short sentences for the player. Each key is first
 * given a name in the player's words, equal names are merged, and only then are the sentences
 * built, with the last one standing for the remainder when there are too many. Progress keys come
 * before settings keys, so they are the ones named when room is short.
 */
#include "game/ui/LostEntryNotices.h"

#include <algorithm>

#include "game/audio/SoundManagerSettings.h"
#include "game/lang/Language.h"
#include "game/lang/PlayersLanguage.h"
#include "game/lang/Tr.h"
#include "game/progress/DailyRecord.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelStats.h"
#include "game/settings/PlayerSettings.h"

namespace game {

namespace {

// A text in the language given, or in English.
std::string Say(const Language* lang, const char* text, const std::vector<std::string>& args = {}) {
  // Without a language the source text is itself the English, and only its placeholders need
  // filling.
  return lang ? lang->Say(text, args) : FillPlaceholders(text, args);
}

// What the player calls the progress entry under `key`.
std::string ProgressEntryName(const std::string& key, const Language* lang) {
  if (key == DataManager::kGameLevelKey) return Say(lang, Tr("The current level"));
  if (key == DataManager::kSoundOnKey) return Say(lang, Tr("The sound switch"));
  if (key == kDailyClearedKey) return Say(lang, Tr("The daily level's clear"));
  // Keys count levels from 0 and the player from 1, so a key of level 4 is told as "Level 5". The
  // best and its stroke share one text, which lets the caller merge them.
  for (int level = 0; level < DataManager::MAX_LEVEL; ++level) {
    const char* what = key == LevelBestKey(level) || key == LevelBestClearKey(level)
                           ? Tr("Level {0}'s best clear")
                       : key == LevelTriesKey(level)         ? Tr("Level {0}'s attempt count")
                       : key == DataManager::LevelKey(level) ? Tr("Level {0}'s progress")
                                                             : nullptr;
    if (what) return Say(lang, what, {std::to_string(level + 1)});
  }
  // A key that matches nothing above still gets a name, so its loss is told and not dropped.
  return Say(lang, Tr("Some saved progress"));
}

// What the player calls the setting under `key`.
std::string SettingName(const std::string& key, const Language* lang) {
  struct Named {
    const char* key;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {SoundManagerSettings::kMusicVolumeKey, Tr("The music volume")},
      {SoundManagerSettings::kSoundVolumeKey, Tr("The sound volume")},
      {SoundManagerSettings::kMusicMuteKey, Tr("The music's mute switch")},
      {SoundManagerSettings::kSoundMuteKey, Tr("The sounds' mute switch")},
      {settings::kReduceMotionKey, Tr("The reduce motion setting")},
      {settings::kColourBlindKey, Tr("The colour-blind look setting")},
      {settings::kFullScreenKey, Tr("The full screen setting")},
      {kLanguageKey, Tr("The language setting")},
  };
  for (const Named& n : kNames) {
    if (key == n.key) return Say(lang, n.name);
  }
  return Say(lang, Tr("A setting"));
}

}  // namespace

std::vector<std::string> LostEntryNotices(const engine::Storage::LostKeys& lost,
                                          const Language* lang) {
  // One thing to the player is told once, however many of its keys were lost.
  std::vector<std::string> names;
  // Compares finished names, not keys, so several unrecognised progress keys also end up as a
  // single "Some saved progress".
  auto add = [&](std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  };
  for (const std::string& key : lost.progress) add(ProgressEntryName(key, lang));
  for (const std::string& key : lost.settings) add(SettingName(key, lang));

  std::vector<std::string> out;
  for (const std::string& name : names) {
    // With five names and a limit of three, two are told by name and the third sentence counts the
    // other three. With exactly three names the first test fails and each gets its own sentence.
    if (names.size() > kMaxLostEntryNotices && out.size() + 1 == kMaxLostEntryNotices) {
      // Never fewer than two.
      long more = static_cast<long>(names.size() - out.size());
      PluralText text = TrN("{0} more saved entry could not be read and was reset",
                            "{0} more saved entries could not be read and were reset", more);
      std::vector<std::string> args = {std::to_string(more)};
      // The plural form is right here without a choice, since the count is at least two.
      out.push_back(lang ? lang->Say(text, args) : FillPlaceholders(text.many, args));
      break;
    }
    out.push_back(Say(lang, Tr("{0} could not be read and was reset"), {name}));
  }
  return out;
}

}  // namespace game
