#include "game/editor/EditorTexts.h"

#include <fmt/format.h>

namespace game::texts {

std::string Hardness(float budgetLeft) {
  if (budgetLeft < 0) return "proven clearable";
  const char* word = budgetLeft >= 7.0f   ? "easy"
                     : budgetLeft >= 4.0f ? "fair"
                     : budgetLeft >= 1.5f ? "hard"
                                          : "very hard";
  return fmt::format("{} ({:.1f} of 10 budget left)", word, budgetLeft);
}

}  // namespace game::texts
