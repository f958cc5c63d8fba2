/*
 * Finds a readable font file for each face by trying places in a fixed order and noting the
 * failures for an error message. FindFontFile does the search on whatever FontPlaces it is given,
 * so it can run without the real environment. ProgramFont fills in the running program's places
 * and keeps both results for the life of the process.
 */
#include "engine/assets/FontFiles.h"

#include <array>
#include <cstdlib>
#include <fstream>

#ifdef FLIGHTLINE_KNOWN_FONT_DIR
#include <sys/stat.h>
#endif

#include "engine/assets/AssetFolder.h"
#include "engine/assets/SystemFonts.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFamily = "DejaVu Sans";

// Readable, and starting with a TrueType (1.0 or "true"), OpenType ("OTTO") or collection
// ("ttcf") tag.
bool IsReadableFont(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 4> tag{};
  if (!in || !in.read(tag.data(), tag.size())) return false;
  const std::string_view t(tag.data(), tag.size());
  // The first tag needs its length given: it starts with a zero byte, so a plain literal would
  // make an empty view. Files under four bytes have already failed the read.
  return t == std::string_view("\0\1\0\0", 4) || t == "true" || t == "OTTO" || t == "ttcf";
}

#ifdef FLIGHTLINE_KNOWN_FONT_DIR
// The font package's file for a face, when it has the size and modification time the build
// saw: fontconfig matches the family to that file wherever the package is installed.
fs::path KnownSystemFont(FontFace face) {
  // One stat call stands in for asking fontconfig. Any difference gives an empty path, which sends
  // FindFontFile on to the next place.
  const fs::path file = fs::path(FLIGHTLINE_KNOWN_FONT_DIR) / FontFileName(face);
  const bool bold = face == FontFace::Bold;
  struct stat about {};
  if (stat(file.c_str(), &about) != 0 || !S_ISREG(about.st_mode)) return {};
  const long long size = bold ? FLIGHTLINE_KNOWN_FONT_BOLD_SIZE : FLIGHTLINE_KNOWN_FONT_SIZE;
  const long long time = bold ? FLIGHTLINE_KNOWN_FONT_BOLD_TIME : FLIGHTLINE_KNOWN_FONT_TIME;
  if (static_cast<long long>(about.st_size) != size ||
      static_cast<long long>(about.st_mtim.tv_sec) != time) {
    return {};
  }
  return file;
}
#endif

}  // namespace

std::string FontFaceName(FontFace face) {
  return face == FontFace::Bold ? "DejaVu Sans Bold" : "DejaVu Sans";
}

std::string FontFileName(FontFace face) {
  return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// Joins the places as a sentence would: one gives "A", two "A and B", three "A, B and C".
std::string FontFileSearch::Error() const {
  if (found) return {};
  std::string text = "cannot find the interface font " + FontFaceName(face) + ": tried";
  if (tried.empty()) return text + " nothing";
  for (size_t i = 0; i < tried.size(); ++i) {
    text += i == 0 ? " " : (i + 1 == tried.size() ? " and " : ", ");
    text += tried[i];
  }
  return text;
}

FontFileSearch FindFontFile(FontFace face, const FontPlaces& places) {
  FontFileSearch search;
  search.face = face;
  auto tryFile = [&](const fs::path& file, const std::string& what) {
    if (IsReadableFont(file)) {
      search.file = file;
      search.found = true;
      return true;
    }
    search.tried.push_back(what);
    return false;
  };
  // A chosen folder ends the search even when its file is unusable, so a wrong setting shows up as
  // an error and is not hidden by another copy.
  if (!places.chosen.empty()) {
    const fs::path file = places.chosen / FontFileName(face);
    tryFile(file, "\"" + file.string() + "\" (FLIGHTLINE_FONT)");
    return search;
  }
  if (places.known) {
    // A matching size and time do not prove the file can be opened, so it is still read here.
    if (const fs::path file = places.known(face); !file.empty() && IsReadableFont(file)) {
      search.file = file;
      search.found = true;
      return search;
    }
  }
  if (places.system) {
    const fs::path file = places.system(face);
    const std::string what = file.empty() ? "fontconfig (no " + FontFaceName(face) + ")"
                                          : "fontconfig's \"" + file.string() + "\"";
    // An empty match never gets to tryFile, so it is noted on the next line instead; either way a
    // failure is listed once.
    if (!file.empty() && tryFile(file, what)) return search;
    if (file.empty()) search.tried.push_back(what);
  }
  if (!places.copies.empty()) {
    const fs::path file = places.copies / FontFileName(face);
    tryFile(file, "\"" + file.string() + "\"");
  }
  return search;
}

// The static is set up under the language's own lock, so threads asking at the same time wait for
// one search. Later changes to the environment or the fonts are not seen.
const FontFileSearch& ProgramFont(FontFace face) {
  // Searched once a face, the first time anything asks.
  static const std::array<FontFileSearch, 2> searches = [] {
    FontPlaces places;
    // A variable set to nothing counts as unset.
    if (const char* chosen = std::getenv("FLIGHTLINE_FONT"); chosen && *chosen) {
      places.chosen = chosen;
    }
#ifdef FLIGHTLINE_KNOWN_FONT_DIR
    places.known = KnownSystemFont;
#endif
#ifndef __EMSCRIPTEN__
    SystemFonts system;  // both faces on one configuration, loaded only when asked
    // Holding `system` by reference is fine because `places` lives no longer than it does, and the
    // results keep no copy of the function.
    places.system = [&system](FontFace f) { return system.Match(kFamily, f == FontFace::Bold); };
#endif
    places.copies = AssetFolder() / "fonts";
    // The order must match the index in the return below: Regular at 0, Bold at 1.
    return std::array<FontFileSearch, 2>{FindFontFile(FontFace::Regular, places),
                                         FindFontFile(FontFace::Bold, places)};
  }();
  return searches[face == FontFace::Bold ? 1 : 0];
}

}  // namespace engine
