#pragma once
// The words of one line of a replay (the automation scripts the console plays and records).
// The console parses whole scripts with these; the hint reads a stored replay's "move X Z"
// lines with the same rules, so it draws exactly the stroke the replay plays. game/ cannot see
// the console, so the shared part lives here.
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace game::replay {

inline constexpr float kMaxCoordinate = 10000.0f;

// The blanks between words: space, tab, CR, VT, FF.
bool IsBlank(char c);
// The line without its comment: '#' outside a quoted text (where \" is a quote).
std::string_view StripComment(std::string_view line);
// Without the blanks at either end.
std::string_view Trim(std::string_view s);
// The first word of `s`, which loses it and the blanks after it.
std::string_view TakeWord(std::string_view& s);
// A plain decimal number within +-kMaxCoordinate: no "inf", "nan", hexadecimal or leading '+'.
bool ParseCoordinate(std::string_view s, float& out);
// The world point (x, z) of a line that is one whole "move X Z" command; nullopt otherwise.
std::optional<engine::Vec2> ReadMove(std::string_view line);

}  // namespace game::replay
