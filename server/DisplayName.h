#pragma once
// Names people choose (an account's, a level's): trimmed of white space at both ends, then 1 to
// `maxLength` code points of valid UTF-8 with no control characters (C0, DEL, C1, the line and
// paragraph separators, the bidirectional controls that would turn the text around others).
#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr size_t kMaxAccountName = 24;
inline constexpr size_t kMaxLevelName = 32;

// The trimmed name, or nothing with `why` saying what is wrong.
std::optional<std::string> CheckName(std::string_view text, size_t maxLength, std::string& why);

}  // namespace server
