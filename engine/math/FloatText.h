#pragma once
// Floats as text and back, exactly: the shortest text that reads back as the same float, and a
// reading that takes the whole text or nothing (no spaces, no '+', no hexadecimal), as
// std::to_chars and std::from_chars do. The browser build's C++ library has those for
// integers only; there the same results come from fmt and strtof.
#include <string>
#include <string_view>

namespace engine {

std::string FloatToText(float value);
// False, `out` untouched, unless the whole of `text` is one decimal number in float's range.
bool FloatFromText(std::string_view text, float& out);

namespace detail {
// The way without std::to_chars / from_chars for floats, built everywhere so the desktop's
// tests hold it to the same answers.
std::string FloatToTextByFormat(float value);
bool FloatFromTextByStrtof(std::string_view text, float& out);
}  // namespace detail

}  // namespace engine
