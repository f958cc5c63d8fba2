/*
 * Decodes a name into code points, trims it, then measures and screens what is left. CheckName
 * walks the bytes through Next and keeps each point with its byte offsets, so the accepted name is
 * cut straight from the input and never encoded again. Calls share no state, and `why` is written
 * only on a refusal.
 */
#include "server/DisplayName.h"

#include <vector>

namespace server {
namespace {

// Decodes one code point at `i`, advancing it; nothing for a malformed, overlong or surrogate
// sequence.
std::optional<char32_t> Next(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  size_t length = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
  // This comes before any continuation byte is read, so a sequence cut off by the end of the text
  // is refused without reading past it.
  if (length == 0 || i + length > s.size()) return std::nullopt;
  char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) >> 6) != 0x2) return std::nullopt;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length: the bytes C0 AF decode to 0x2F, below the 0x80 a two-byte form must
  // reach, and are refused as overlong.
  if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += length;
  return c;
}

bool Control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool Blank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000 ||
         (c >= 0x2000 && c <= 0x200B);
}

}  // namespace

std::optional<std::string> CheckName(std::string_view text, size_t maxLength, std::string& why) {
  struct Point {
    char32_t c;
    size_t begin, end;
  };
  std::vector<Point> points;
  for (size_t i = 0; i < text.size();) {
    size_t begin = i;
    std::optional<char32_t> c = Next(text, i);
    if (!c) {
      why = "the name is not valid UTF-8";
      return std::nullopt;
    }
    points.push_back({*c, begin, i});
    // Bounds the work before trimming: with a maxLength of 24 the loop stops at the 161st point,
    // even if most of them are blanks.
    if (points.size() > 4 * maxLength + 64) {
      why = "the name is longer than " + std::to_string(maxLength) + " characters";
      return std::nullopt;
    }
  }
  size_t first = 0, last = points.size();
  while (first < last && Blank(points[first].c)) ++first;
  while (last > first && Blank(points[last - 1].c)) --last;
  if (first == last) {
    why = "the name is empty";
    return std::nullopt;
  }
  if (last - first > maxLength) {
    why = "the name is longer than " + std::to_string(maxLength) + " characters";
    return std::nullopt;
  }
  for (size_t k = first; k < last; ++k) {
    // Inside the name only the plain space may stand; a tab or U+00A0 is trimmed at the ends but
    // refused here.
    if (Control(points[k].c) || (Blank(points[k].c) && points[k].c != ' ')) {
      why = "the name holds a control or invisible character";
      return std::nullopt;
    }
  }
  return std::string(text.substr(points[first].begin, points[last - 1].end - points[first].begin));
}

}  // namespace server
