#include "engine/assets/SystemFonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

#ifndef __EMSCRIPTEN__

SystemFonts::~SystemFonts() {
  if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

std::filesystem::path SystemFonts::Match(const std::string& family, bool bold) {
  if (!loaded_) {
    loaded_ = true;
    config_ = FcInitLoadConfigAndFonts();
  }
  auto* config = static_cast<FcConfig*>(config_);
  if (!config) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::filesystem::path file;
  FcChar8* matchedFamily = nullptr;
  FcChar8* matchedFile = nullptr;
  int weight = 0;
  // fontconfig always offers its best match: only the family asked for, at the weight asked
  // for, is the game's font.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
      (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD) &&
      FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch) {
    file = reinterpret_cast<const char*>(matchedFile);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

std::filesystem::path MatchSystemFont(const std::string& family, bool bold) {
  return SystemFonts().Match(family, bold);
}

#endif

}  // namespace engine
