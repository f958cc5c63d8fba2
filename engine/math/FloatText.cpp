/*
 * Converts floats to text and back by one of two routes chosen at compile time. Where the
 * library's feature-test macro announces floating-point charconv, the public functions call it
 * directly; otherwise they forward to the detail versions, which are built either way. Both
 * readers assign `out` only after every check has passed.
 */
#include "engine/math/FloatText.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define FLIGHTLINE_FLOAT_CHARCONV 1
#endif

namespace engine {

namespace detail {

std::string FloatToTextByFormat(float value) { return fmt::format("{}", value); }

bool FloatFromTextByStrtof(std::string_view text, float& out) {
  if (text.empty() || text.size() > 64) return false;
  // What strtof takes beyond from_chars: leading space, a plus sign, hexadecimal.
  std::string_view digits = text[0] == '-' ? text.substr(1) : text;
  if (digits.empty() || digits[0] == '+' || digits[0] == ' ' || digits[0] == '\t' ||
      digits[0] == '\n' || digits[0] == '\r' || digits[0] == '\f' || digits[0] == '\v') {
    return false;
  }
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    return false;
  }
  // strtof needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  // strtof does not clear errno on success, so a stale ERANGE would reject a good number below.
  errno = 0;
  float v = std::strtof(copy.c_str(), &end);
  // Stopping early means trailing text: "1.5x" parses as 1.5 but leaves `end` at the x.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

}  // namespace detail

#ifdef FLIGHTLINE_FLOAT_CHARCONV

std::string FloatToText(float value) {
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

bool FloatFromText(std::string_view text, float& out) {
  if (text.empty()) return false;
  float v = 0.0f;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

#else

std::string FloatToText(float value) { return detail::FloatToTextByFormat(value); }

bool FloatFromText(std::string_view text, float& out) {
  return detail::FloatFromTextByStrtof(text, out);
}

#endif

}  // namespace engine
