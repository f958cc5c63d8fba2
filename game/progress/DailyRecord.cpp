/*
 * Keeps one date as text in the progress store, so a clear of another day replaces it and the
 * earlier day no longer counts as cleared. Without a DataManager, recording does nothing and the
 * query answers false.
 */
#include "game/progress/DailyRecord.h"

#include "game/progress/DataManager.h"

namespace game {

namespace {

engine::SecurePrefs* Store() {
  DataManager* data = DataManager::instance();
  return data ? &data->scene().System<engine::Storage>().prefs() : nullptr;
}

}  // namespace

void RecordDailyClear(const CalendarDate& date) {
  if (engine::SecurePrefs* prefs = Store()) prefs->SetString(kDailyClearedKey, FormatDate(date));
}

bool DailyCleared(const CalendarDate& date) {
  engine::SecurePrefs* prefs = Store();
  return prefs && prefs->HasKey(kDailyClearedKey) &&
         prefs->GetString(kDailyClearedKey) == FormatDate(date);
}

}  // namespace game
