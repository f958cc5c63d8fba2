/*
 * Converts a level to a one-line text code and back. Writing joins the level's formatted lines
 * with separators and puts a prefix and a CRC-32 of the joined text in front. Reading undoes this
 * from the outside in, checking the frame first, then turns separators back into line ends and
 * leaves the level's own rules to ParseSingleLevel.
 */
#include "game/levels/LevelCode.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/assets/Crc32.h"
#include "game/levels/LevelCatalogueFormat.h"

namespace game {

namespace {

constexpr std::string_view kPrefix = "FL1 ";
constexpr size_t kCheckDigits = 8;
constexpr char kSeparator = ';';

uint32_t Check(std::string_view body) { return engine::Crc32(body.data(), body.size()); }

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

LevelLoad Refused(std::string what) {
  LevelLoad load;
  load.error = "level code: " + std::move(what);
  return load;
}

}  // namespace

std::string MakeLevelCode(const LevelDescription& level) {
  std::string body;
  std::string lines = FormatLevelLines(level);
  for (size_t start = 0; start < lines.size();) {
    // Each formatted line, the last included, must end in a line end; without one, end + 1 would
    // wrap round to 0 and the loop would start over.
    size_t end = lines.find('\n', start);
    if (!body.empty()) body += std::string(1, kSeparator) + " ";
    body += lines.substr(start, end - start);
    start = end + 1;
  }
  // Padding to eight digits matters, because ReadLevelCode finds the digits and the body by
  // position.
  return fmt::format("{}{:08x} {}", kPrefix, Check(body), body);
}

LevelLoad ReadLevelCode(std::string_view code) {
  if (code.size() > kMaxLevelCodeBytes) {
    return Refused(fmt::format("longer than {} characters; not a level code", kMaxLevelCodeBytes));
  }
  code = Trim(code);
  if (code.empty()) return Refused("empty; paste a code that starts with FL1");
  // Runs after trimming, so a line end inside the code is refused and parts are divided by
  // separators alone.
  for (size_t i = 0; i < code.size(); ++i) {
    auto c = static_cast<unsigned char>(code[i]);
    if (c < 0x20 || c >= 0x7f) {
      return Refused(fmt::format("character {} is not printable (byte 0x{:02x})", i + 1, c));
    }
  }
  if (code.substr(0, kPrefix.size()) != kPrefix) {
    return Refused("does not start with \"FL1 \"; not a level code of this game");
  }
  std::string_view digits = code.substr(kPrefix.size(), kCheckDigits);
  uint32_t expected = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), expected, 16);
  // The size test comes before the index, so a code that stops after its digits is not read past
  // its end. The blank must be at index 12, and the body starts at 13.
  if (digits.size() != kCheckDigits || ec != std::errc() || end != digits.data() + digits.size() ||
      code.size() <= kPrefix.size() + kCheckDigits || code[kPrefix.size() + kCheckDigits] != ' ') {
    return Refused("the eight check digits after \"FL1\" are missing or damaged");
  }
  std::string_view body = code.substr(kPrefix.size() + kCheckDigits + 1);
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  if (Check(body) != expected) {
    return Refused(
        "damaged: its check digits do not match the rest (a character was changed, "
        "lost or added)");
  }
#endif
  // A code holds no comments: the catalogue's "//" would silently drop the rest of its part.
  if (size_t slashes = body.find("//"); slashes != std::string_view::npos) {
    // One more than the separators before the slashes: after "#1 E332; " it is part 2.
    size_t part =
        1 + static_cast<size_t>(std::count(body.begin(), body.begin() + slashes, kSeparator));
    size_t at = static_cast<size_t>(body.data() - code.data()) + slashes + 1;
    LevelLoad load;
    load.error = fmt::format(
        "level code, part {}: damaged: \"//\" at character {}; a code holds no comments", part, at);
    return load;
  }
  std::string lines(body);
  // Each separator becomes one line end, so line numbers in the parser equal part numbers. The
  // blank left after it is skipped by the tokenizer.
  for (char& c : lines) {
    if (c == kSeparator) c = '\n';
  }
  return ParseSingleLevel(lines, "level code", true);
}

}  // namespace game
