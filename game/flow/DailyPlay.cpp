/*
 * Turns a date into a playable level by rebuilding the candidate from the attempt stored in its
 * book entry.
 */
#include "game/flow/DailyPlay.h"

#include "game/lang/Tr.h"
#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"
#include "game/progress/DailyRecord.h"

namespace game {

std::optional<SingleLevel> DailyLevelOf(const CalendarDate& date) {
  const DailyBook* book = ShippedDailyBook();
  const DailyEntry* entry = book ? book->Find(date) : nullptr;
  if (!entry) return std::nullopt;
  SingleLevel out;
  out.level = MakeDailyCandidate(date, entry->attempt);
  out.SetTitle(Tr("daily {0}"), {FormatDate(date)});
  out.proof = entry->points;
  // Captures the date by value, so a level finished after midnight still counts for its own day.
  out.onClear = [date] { RecordDailyClear(date); };
  out.leavesToStartMenu = true;  // DAILY is on the start menu
  return out;
}

}  // namespace game
