#pragma once
// Names of the player's levels: a generated one ("Quiet Comet") for a level that has none,
// the next of them when the player asks for another, and the check a kept name passes
// (printable, at most kMaxLevelName characters). The words are plain English, kept here.
#include <string>
#include <string_view>

namespace game {

inline constexpr size_t kMaxLevelName = 24;

// The `turn`th generated name of level `id` (turn 0 is the one it gets first).
std::string GeneratedLevelName(int id, int turn = 0);
// The generated name after `current` for level `id` (the first one after a name of the
// player's own).
std::string NextLevelName(int id, const std::string& current);
// `text` as a level's name: blanks and tabs at the ends dropped, runs of them one blank; ""
// when it is empty, holds another control character, or is longer than kMaxLevelName.
std::string CleanLevelName(std::string_view text);

}  // namespace game
