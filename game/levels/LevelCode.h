#pragma once
// A level as a short line of text to copy and paste: "FL1", eight hex digits that check the
// rest, then the level's target lines in the catalogue's notation, joined by "; ":
//
//   FL1 5a0c13e2 #1 E332; #2 B122 swing 542 2s; #3 F200 still
//
// Reading one checks the prefix and the check digits, then hands the lines to the catalogue's
// own loader (ParseSingleLevel), so a code holds nothing a catalogue file could not.
#include <string>
#include <string_view>

#include "game/levels/LevelCatalogueLoader.h"

namespace game {

// Codes longer than this are refused before anything else is read: room for the code of any
// level the loader takes (its lines at most kMaxLevelBytes, each "; " one byte longer than a
// line end).
inline constexpr size_t kMaxLevelCodeBytes = kMaxLevelBytes + 1024;

std::string MakeLevelCode(const LevelDescription& level);
// The level of a code (surrounding blanks and line ends of a paste are ignored), or a message
// "level code: ..." saying what is wrong; "level code, part N: ..." for a fault in the
// level's Nth line.
LevelLoad ReadLevelCode(std::string_view code);

}  // namespace game
