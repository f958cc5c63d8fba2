/*
 * Finds the file of a font by family name and weight through fontconfig, and takes the answer only
 * when it really is that family and weight. The library's functions are resolved once for the
 * process, while each SystemFonts object holds a configuration that its first Match loads and its
 * destructor frees. A lookup that fails at any step gives an empty path.
 */
#include "engine/assets/SystemFonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>

#include "engine/core/internal/SharedLibrary.h"
#endif

namespace engine {

#ifndef __EMSCRIPTEN__

namespace {

// fontconfig is opened by name at the first lookup: a start that finds its font where it was at
// build time (FontFiles.cpp) loads neither it nor its FreeType, expat and PNG.
struct FontconfigCalls {
  // decltype takes each signature from fontconfig's header without evaluating the name, so the
  // program needs no link to the library.
  decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) ConfigDestroy = nullptr;
  decltype(&FcPatternCreate) PatternCreate = nullptr;
  decltype(&FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&FcPatternAddString) PatternAddString = nullptr;
  decltype(&FcPatternAddInteger) PatternAddInteger = nullptr;
  decltype(&FcPatternGetString) PatternGetString = nullptr;
  decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
  decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&FcFontMatch) FontMatch = nullptr;
  decltype(&FcStrCmpIgnoreCase) StrCmpIgnoreCase = nullptr;
};

// Every call, or nothing when the library or one of them is missing (then no system font).
const FontconfigCalls* Fontconfig() {
  // The static initialiser runs once, so a failure is remembered as well: after a null result no
  // later call tries to open the library again.
  static const FontconfigCalls* calls = []() -> const FontconfigCalls* {
    static SharedLibrary library(FLIGHTLINE_FONTCONFIG_LIBRARY);
    static FontconfigCalls c;
    library.Bind(c.InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
    library.Bind(c.ConfigDestroy, "FcConfigDestroy");
    library.Bind(c.PatternCreate, "FcPatternCreate");
    library.Bind(c.PatternDestroy, "FcPatternDestroy");
    library.Bind(c.PatternAddString, "FcPatternAddString");
    library.Bind(c.PatternAddInteger, "FcPatternAddInteger");
    library.Bind(c.PatternGetString, "FcPatternGetString");
    library.Bind(c.PatternGetInteger, "FcPatternGetInteger");
    library.Bind(c.ConfigSubstitute, "FcConfigSubstitute");
    library.Bind(c.DefaultSubstitute, "FcDefaultSubstitute");
    library.Bind(c.FontMatch, "FcFontMatch");
    library.Bind(c.StrCmpIgnoreCase, "FcStrCmpIgnoreCase");
    return library.ok() ? &c : nullptr;
  }();
  return calls;
}

}  // namespace

SystemFonts::~SystemFonts() {
  // config_ is only ever set through a working call table, so Fontconfig() cannot be null here.
  if (config_) Fontconfig()->ConfigDestroy(static_cast<FcConfig*>(config_));
}

std::filesystem::path SystemFonts::Match(const std::string& family, bool bold) {
  const FontconfigCalls* fc = Fontconfig();
  if (!fc) return {};
  // Marked before the load, so a configuration that came back null is not loaded again; later
  // calls leave at the check below.
  if (!loaded_) {
    loaded_ = true;
    config_ = fc->InitLoadConfigAndFonts();
  }
  auto* config = static_cast<FcConfig*>(config_);
  if (!config) return {};
  FcPattern* pattern = fc->PatternCreate();
  fc->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc->PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc->PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fc->PatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // Both substitutions must precede FontMatch: the configuration's rules edit the pattern first,
  // then defaults fill in what is still unset.
  fc->ConfigSubstitute(config, pattern, FcMatchPattern);
  fc->DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc->FontMatch(config, pattern, &result);
  std::filesystem::path file;
  // These strings will belong to `match`, so the path is copied into `file` before the pattern is
  // destroyed.
  FcChar8* matchedFamily = nullptr;
  FcChar8* matchedFile = nullptr;
  // On fontconfig's scale medium is 100, demibold 180 and bold 200: a regular request accepts
  // medium, while demibold satisfies neither request.
  int weight = 0;
  // fontconfig always offers its best match: only the family asked for, at the weight asked
  // for, is the game's font.
  if (match && fc->PatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      fc->StrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
      fc->PatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
      (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD) &&
      fc->PatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch) {
    file = reinterpret_cast<const char*>(matchedFile);
  }
  if (match) fc->PatternDestroy(match);
  fc->PatternDestroy(pattern);
  return file;
}

std::filesystem::path MatchSystemFont(const std::string& family, bool bold) {
  return SystemFonts().Match(family, bold);
}

#endif

}  // namespace engine
