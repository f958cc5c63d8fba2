/*
 * Cuts one line of a replay script into words and reads a move command out of it. ReadMove drops
 * the comment, then takes words off the front of the remaining view until nothing may be left. The
 * views point into the caller's text, which must outlive them.
 */
#include "game/levels/ReplayLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace game::replay {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted && c == '\\') {
      // Steps over the escaped character as well, so an escaped quote does not end the quoted
      // text.
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TakeWord(std::string_view& s) {
  s = Trim(s);
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s = Trim(s.substr(end));
  return word;
}

bool ParseCoordinate(std::string_view s, float& out) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  const std::string text(s);  // strtof wants the end marked
  char* end = nullptr;
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  // strtof stops at what it cannot read, so "1e" ends early and fails; "1e5" parses but is beyond
  // the limit.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out) &&
         std::fabs(out) <= kMaxCoordinate;
}

std::optional<engine::Vec2> ReadMove(std::string_view line) {
  std::string_view rest = Trim(StripComment(line));
  if (TakeWord(rest) != "move") return std::nullopt;
  engine::Vec2 p;
  // A missing number arrives as an empty word and fails; "move 1 2 3" fails on the leftover 3.
  if (!ParseCoordinate(TakeWord(rest), p.x) || !ParseCoordinate(TakeWord(rest), p.y) ||
      !rest.empty()) {
    return std::nullopt;
  }
  return p;
}

}  // namespace game::replay
