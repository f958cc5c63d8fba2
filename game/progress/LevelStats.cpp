#include "game/progress/LevelStats.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/storage/SecurePrefs.h"

namespace game {

namespace {

constexpr int kWhole = 1000;
// Far more than anyone plays one level; a larger count is a damaged entry.
constexpr int kMaxAttempts = 1000000;

}  // namespace

std::string LevelTriesKey(int level) { return "levelTries" + std::to_string(level); }
std::string LevelBestKey(int level) { return "levelBest" + std::to_string(level); }
std::string LevelBestClearKey(int level) { return "levelBestClear" + std::to_string(level); }

LevelStats ReadLevelStats(const engine::SecurePrefs& prefs, int level) {
  LevelStats stats;
  std::string key = LevelTriesKey(level);
  if (prefs.HasKey(key)) {
    int n = prefs.GetInt(key, 0);
    if (n >= 0 && n <= kMaxAttempts) {
      stats.attempts = n;
    } else {
      engine::log::Warning("stored {} is {}, outside 0 to {}; not shown", key, n, kMaxAttempts);
    }
  }
  key = LevelBestKey(level);
  if (prefs.HasKey(key)) {
    int best = prefs.GetInt(key, -1);
    if (best >= 0 && best <= kWhole) {
      stats.bestLeft = best;
    } else {
      engine::log::Warning("stored {} is {}, outside 0 to {}; not shown", key, best, kWhole);
    }
  }
  // Each key stands alone: a best whose budget was lost still has a stroke to watch.
  key = LevelBestClearKey(level);
  if (prefs.HasKey(key)) {
    std::string error;
    stats.bestClear = ParseStroke(prefs.GetString(key), error);
    if (!stats.bestClear) engine::log::Warning("stored {} cannot be played: {}", key, error);
  }
  return stats;
}

void RecordResult(engine::SecurePrefs& prefs, int level, bool wasCleared, bool cleared, float left,
                  const Stroke* stroke) {
  LevelStats stats = ReadLevelStats(prefs, level);
  if (!wasCleared) prefs.SetInt(LevelTriesKey(level), std::min(stats.attempts + 1, kMaxAttempts));
  if (!cleared) return;
  int thousandths = static_cast<int>(std::lround(std::clamp(left, 0.0f, 1.0f) * kWhole));
  // The first clear to leave that much stays the best, unless its stroke was lost.
  if (stats.bestLeft &&
      (*stats.bestLeft > thousandths || (*stats.bestLeft == thousandths && stats.bestClear))) {
    return;
  }
  prefs.SetInt(LevelBestKey(level), thousandths);
  if (stroke) {
    prefs.SetString(LevelBestClearKey(level), FormatStroke(*stroke));
  } else {
    prefs.DeleteKey(LevelBestClearKey(level));
  }
}

std::string BudgetText(int thousandths) {
  return std::to_string(std::lround(thousandths / 10.0)) + "%";
}

}  // namespace game
