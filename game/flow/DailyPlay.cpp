/*
 * Turns a date into a playable level: the entry found in the shared book supplies the attempt
 * number and the proof stroke, and the level is generated again from them. Clearing it runs a
 * callback that writes the date, which DailyCleared later compares.
 */
#include "game/flow/DailyPlay.h"

#include <memory>

#include "engine/log/Log.h"
#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"
#include "game/progress/DataManager.h"

namespace game {

namespace {

// Holds a single date, so clearing another day replaces it and the earlier day no longer counts as
// cleared.
constexpr const char* kClearedKey = "dailyCleared";

engine::SecurePrefs* Store() {
  DataManager* data = DataManager::instance();
  return data ? &data->scene().System<engine::Storage>().prefs() : nullptr;
}

}  // namespace

const DailyBook* ShippedDailyBook() {
  // A failed load is kept too: later calls return null without reading or logging again.
  static const std::unique_ptr<const DailyBook> book = [] {
    DailyBookLoad load = LoadDailyBook(DefaultDailyBookPath());
    if (!load.ok()) {
      engine::log::Error("{}", load.error);
      return std::unique_ptr<const DailyBook>();
    }
    return std::make_unique<const DailyBook>(std::move(*load.book));
  }();
  return book.get();
}

std::optional<SingleLevel> DailyLevelOf(const CalendarDate& date) {
  const DailyBook* book = ShippedDailyBook();
  const DailyEntry* entry = book ? book->Find(date) : nullptr;
  if (!entry) return std::nullopt;
  SingleLevel out;
  out.level = MakeDailyCandidate(date, entry->attempt);
  out.title = "daily " + FormatDate(date);
  out.proof = entry->points;
  // The date is captured by value because the callback runs after this function has returned.
  out.onClear = [date] {
    if (engine::SecurePrefs* prefs = Store()) prefs->SetString(kClearedKey, FormatDate(date));
  };
  return out;
}

bool DailyCleared(const CalendarDate& date) {
  engine::SecurePrefs* prefs = Store();
  return prefs && prefs->HasKey(kClearedKey) && prefs->GetString(kClearedKey) == FormatDate(date);
}

}  // namespace game
