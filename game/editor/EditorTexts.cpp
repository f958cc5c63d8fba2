/*
 * Turns the budget a proof left into a hardness word, with 7.0 already easy and 6.9 only fair, and
 * into one-decimal text.
 */
#include "game/editor/EditorTexts.h"

#include <fmt/format.h>

namespace game::texts {

const char* HardnessWord(float budgetLeft) {
  if (budgetLeft < 0) return "";
  return budgetLeft >= 7.0f   ? Tr("easy")
         : budgetLeft >= 4.0f ? Tr("fair")
         : budgetLeft >= 1.5f ? Tr("hard")
                              : Tr("very hard");
}

std::string BudgetText(float budgetLeft) { return fmt::format("{:.1f}", budgetLeft); }

}  // namespace game::texts
