#pragma once
// The system's file for a font family and weight, through fontconfig: the desktop's alone (the
// page has no font service). Empty when the system has no such family (a substitute of another
// family does not count), or no fontconfig: the library is opened by name at the first Match.
#include <filesystem>
#include <string>

namespace engine {

// Several lookups on one fontconfig configuration: loading it is most of a lookup's cost
// (milliseconds at every start), so the faces of a family share one. Loaded by the first
// Match, freed with the object (the library itself stays open).
class SystemFonts {
 public:
  SystemFonts() = default;
  ~SystemFonts();
  SystemFonts(const SystemFonts&) = delete;
  SystemFonts& operator=(const SystemFonts&) = delete;

  std::filesystem::path Match(const std::string& family, bool bold);

 private:
  void* config_ = nullptr;  // the FcConfig, once loaded
  bool loaded_ = false;
};

// One lookup, on a configuration of its own.
std::filesystem::path MatchSystemFont(const std::string& family, bool bold);

}  // namespace engine
