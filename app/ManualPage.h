#pragma once
// The manual page's option and key sections, in roff, made from the option table at build time
// (tools/manual) so the page lists what the program takes.
#include <string>

namespace app {

std::string ManualOptions();  // the OPTIONS section's body: one .TP paragraph an option
std::string ManualKeys();     // the CONTROLS section's body: one .TP paragraph a key
// `page` with its marker lines (ManualOptionsMarker, ManualKeysMarker) replaced by the
// sections; an empty text when a marker is missing.
std::string FillManualPage(const std::string& page);
inline constexpr const char* kManualOptionsMarker = ".\\\" options: made from app/OptionTable.cpp";
inline constexpr const char* kManualKeysMarker = ".\\\" keys: made from app/OptionTable.cpp";

}  // namespace app
