#pragma once
// Standard Base64 (RFC 4648 alphabet, with padding).
#include <string>
#include <string_view>

namespace engine {

std::string ToBase64(std::string_view bytes);
// Strict: the whole text must be Base64 with correct padding. False leaves `bytes` empty.
bool FromBase64(std::string_view text, std::string& bytes);

}  // namespace engine
