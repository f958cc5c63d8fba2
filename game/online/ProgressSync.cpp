/*
 * Packs the device's progress into JSON for the server and folds the server's merged progress back
 * in. LocalProgress and MergeProgress use the same three lists: levels, cleared daily dates and
 * the player's own levels. Merging only adds or improves: states, bests and the daily date go up,
 * and levels are added to the shelf but not removed, so merging the same answer twice does no
 * harm.
 */
#include "game/online/ProgressSync.h"

#include <algorithm>

#include "engine/storage/Storage.h"
#include "game/levels/CalendarDate.h"
#include "game/levels/LevelCode.h"
#include "game/progress/DailyRecord.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelShelf.h"
#include "game/progress/LevelStats.h"

namespace game::online {

namespace {

// The fallback covers a missing or non-integer value and is not clamped, so it may lie outside the
// range to mean "none". With 0 to 1000, a value of 1500 becomes 1000.
int Int(const nlohmann::json& j, const char* key, int low, int high, int fallback) {
  if (!j.contains(key) || !j[key].is_number_integer()) return fallback;
  return std::clamp(j[key].get<int>(), low, high);
}

}  // namespace

nlohmann::json LocalProgress(engine::Scene& scene) {
  nlohmann::json out = nlohmann::json::object();
  DataManager* data = DataManager::instance(scene);
  engine::SecurePrefs& prefs = scene.System<engine::Storage>().prefs();
  nlohmann::json levels = nlohmann::json::array();
  if (data) {
    for (int i = 0; i < DataManager::MAX_LEVEL; ++i) {
      int state = data->levelData[static_cast<size_t>(i)];
      LevelStats stats = ReadLevelStats(prefs, i);
      // Levels neither opened nor tried are left out; the server gets only those with something to
      // tell.
      if (state == 0 && stats.attempts == 0) continue;
      nlohmann::json l = {
          {"level", i}, {"state", std::clamp(state, 0, 2)}, {"tries", stats.attempts}};
      if (stats.bestLeft) l["best"] = *stats.bestLeft;
      levels.push_back(std::move(l));
    }
  }
  out["levels"] = std::move(levels);
  nlohmann::json daily = nlohmann::json::array();
  if (prefs.HasKey(kDailyClearedKey)) daily.push_back(prefs.GetString(kDailyClearedKey));
  out["daily"] = std::move(daily);
  nlohmann::json mine = nlohmann::json::array();
  for (const PlayerLevel& l : LevelShelf(scene).List()) {
    // Own levels travel as their code, not their shelf id, since MergeProgress matches them by
    // content.
    mine.push_back({{"code", MakeLevelCode(l.level)}, {"cleared", l.cleared}});
  }
  out["myLevels"] = std::move(mine);
  return out;
}

MergeOutcome MergeProgress(engine::Scene& scene, const nlohmann::json& merged) {
  MergeOutcome outcome;
  // Refused before anything is touched, so a bad answer leaves the progress as it was.
  if (!merged.is_object()) {
    outcome.error = Tr("the server's progress is not an object");
    return outcome;
  }
  DataManager* data = DataManager::instance(scene);
  engine::SecurePrefs& prefs = scene.System<engine::Storage>().prefs();
  if (data && merged.contains("levels") && merged["levels"].is_array()) {
    for (const nlohmann::json& l : merged["levels"]) {
      if (!l.is_object()) continue;
      // A missing number becomes -1 and one too large MAX_LEVEL, both just outside the valid
      // indexes, for IsLevel to turn away before levelData is indexed.
      int level = Int(l, "level", -1, DataManager::MAX_LEVEL, -1);
      if (!DataManager::IsLevel(level)) continue;
      int state = Int(l, "state", 0, 2, 0);
      engine::SecureInt& mine = data->levelData[static_cast<size_t>(level)];
      if (state > mine) {
        mine = state;
        ++outcome.levelsGained;
      }
      int best = Int(l, "best", 0, 1000, -1);
      LevelStats stats = ReadLevelStats(prefs, level);
      // A best of 0 is a real result, which is why "none" is -1. Equal bests change nothing, so
      // the stroke stored here stays.
      if (best >= 0 && (!stats.bestLeft || best > *stats.bestLeft)) {
        // Another device's better clear: its budget, without a stroke to watch here.
        prefs.SetInt(LevelBestKey(level), best);
        prefs.DeleteKey(LevelBestClearKey(level));
        ++outcome.bestsRaised;
      }
    }
    // A cleared level opens the next, as a clear here would.
    for (int i = 0; i + 1 < DataManager::MAX_LEVEL; ++i) {
      // Only a locked level (0) is opened, and only to 1, so the pass doesn't run on: states 2, 0,
      // 0 become 2, 1, 0.
      if (data->levelData[static_cast<size_t>(i)] == 2 &&
          data->levelData[static_cast<size_t>(i + 1)] == 0) {
        data->levelData[static_cast<size_t>(i + 1)] = 1;
      }
    }
    data->SaveData();
  }
  if (merged.contains("daily") && merged["daily"].is_array()) {
    // The device keeps the latest day cleared; a later one from elsewhere takes its place.
    std::string latest = prefs.GetString(kDailyClearedKey);
    for (const nlohmann::json& d : merged["daily"]) {
      // The dates are compared as text, which gives their order in time only while they are
      // written year first with fixed widths.
      if (d.is_string() && ParseDate(d.get<std::string>()) && d.get<std::string>() > latest) {
        latest = d.get<std::string>();
      }
    }
    if (!latest.empty()) prefs.SetString(kDailyClearedKey, latest);
  }
  if (merged.contains("myLevels") && merged["myLevels"].is_array()) {
    LevelShelf shelf(scene);
    // A working copy of the shelf, extended below with each level added, so a level listed twice
    // in the answer is stored once.
    std::vector<PlayerLevel> kept = shelf.List();
    for (const nlohmann::json& m : merged["myLevels"]) {
      if (!m.is_object() || !m.contains("code") || !m["code"].is_string()) continue;
      LevelLoad load = ReadLevelCode(m["code"].get<std::string>());
      if (!load.ok()) continue;
      bool cleared = m.contains("cleared") && m["cleared"].is_boolean() && m["cleared"].get<bool>();
      // Made afresh from the level read, as for the shelf's levels, so both sides of the
      // comparison come from the same writer. It must happen before load.level is moved from
      // below.
      std::string code = MakeLevelCode(*load.level);
      auto same = std::find_if(kept.begin(), kept.end(), [&](const PlayerLevel& p) {
        return MakeLevelCode(p.level) == code;
      });
      if (same != kept.end()) {
        // A level already here can only gain its cleared mark; an answer saying it isn't cleared
        // takes nothing away.
        if (cleared && !same->cleared) {
          if (std::string e = shelf.MarkCleared(same->id); !e.empty()) outcome.error = e;
        }
        continue;
      }
      PlayerLevel level;
      level.level = std::move(*load.level);
      if (std::string e = shelf.Save(level); !e.empty()) {
        outcome.error = Said(Tr("a level from another device could not be kept: {0}"), {e});
        // A failed save skips this level alone. If several fail, the outcome carries the last
        // error.
        continue;
      }
      if (cleared) shelf.MarkCleared(level.id);
      kept.push_back(level);
      ++outcome.levelsAdded;
    }
  }
  return outcome;
}

}  // namespace game::online
