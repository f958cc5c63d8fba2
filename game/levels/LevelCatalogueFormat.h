#pragma once
// Writes catalogue data back in the file's notation, for messages, tools and round trips.
#include <string>

#include "game/levels/LevelCatalogue.h"

namespace game {

// One target in the catalogue's own notation, e.g. "#2 B122 swing 542 2s after 1s".
std::string FormatTarget(const TargetPlacement& target);
// A level as its file block: the "level N" line, one line a target, "hint".
std::string FormatLevel(const LevelDescription& level);
// A level on its own, as ParseSingleLevel reads it: one line a target, then "hint".
std::string FormatLevelLines(const LevelDescription& level);
// The whole catalogue as a file that reads back to the same data.
std::string FormatCatalogue(const LevelCatalogue& catalogue);

}  // namespace game
