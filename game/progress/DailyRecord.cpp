#include "game/progress/DailyRecord.h"

#include "game/progress/DataManager.h"

namespace game {

namespace {

constexpr const char* kClearedKey = "dailyCleared";

engine::SecurePrefs* Store() {
  DataManager* data = DataManager::instance();
  return data ? &data->scene().System<engine::Storage>().prefs() : nullptr;
}

}  // namespace

void RecordDailyClear(const CalendarDate& date) {
  if (engine::SecurePrefs* prefs = Store()) prefs->SetString(kClearedKey, FormatDate(date));
}

bool DailyCleared(const CalendarDate& date) {
  engine::SecurePrefs* prefs = Store();
  return prefs && prefs->HasKey(kClearedKey) && prefs->GetString(kClearedKey) == FormatDate(date);
}

}  // namespace game
