#pragma once
// The system's file for a font family and weight, through fontconfig: the desktop's alone (the
// page has no font service). Empty when the system has no such family (a substitute of another
// family does not count).
#include <filesystem>
#include <string>

namespace engine {

std::filesystem::path MatchSystemFont(const std::string& family, bool bold);

}  // namespace engine
