/*
 * Builds level names from two word lists by arithmetic on the level's id and a turn, so the same
 * pair gives the same name and no name needs storing to be found again. Reordering or resizing the
 * lists changes the generated names.
 */
#include "game/progress/LevelNames.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 16> kNameFirstWords = {
    "Quiet",  "Bright", "Narrow", "Hidden", "Silver", "Crooked",  "Swift",  "Lonely",
    "Double", "Hollow", "Amber",  "Spiral", "Frozen", "Restless", "Little", "Wide"};
constexpr std::array<std::string_view, 16> kNameSecondWords = {
    "Comet", "Gate",   "Orbit", "Maze",  "Harbor", "Spark",   "Ring", "Drift",
    "Arrow", "Garden", "Field", "Tower", "Bridge", "Lantern", "Knot", "Loop"};

}  // namespace

std::string GeneratedLevelName(int id, int turn) {
  // Id 1 at turn 0 gives 7 and 3, "Lonely Maze"; turn 1 gives 12 and 14, "Frozen Knot". The steps
  // 5 and 11 are odd, so an id's names repeat after 16 turns, well within the search in
  // NextLevelName.
  unsigned n = static_cast<unsigned>(id) * 7u + static_cast<unsigned>(turn) * 5u;
  unsigned m = static_cast<unsigned>(id) * 3u + static_cast<unsigned>(turn) * 11u;
  return std::string(kNameFirstWords[n % kNameFirstWords.size()]) + " " +
         std::string(kNameSecondWords[m % kNameSecondWords.size()]);
}

std::string NextLevelName(int id, const std::string& current) {
  constexpr int kTurns = 256;
  for (int turn = 0; turn < kTurns; ++turn) {
    if (GeneratedLevelName(id, turn) == current) return GeneratedLevelName(id, turn + 1);
  }
  return GeneratedLevelName(id, 0);
}

std::string CleanLevelName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    // Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, are not taken for control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return {};
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > kMaxLevelName) return {};
  return out;
}

}  // namespace game
