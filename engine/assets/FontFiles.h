#pragma once
// Where the interface's font files are at run time. FLIGHTLINE_FONT, when set, names the one
// folder to take them from (for tests and for trying another copy). Otherwise the system's
// fonts come first: the font package's file the build found, when it is still there unchanged
// (same size and time), else fontconfig's match for the family (asking it costs milliseconds
// at every start); then the game's own copies in the data folder's fonts/ (the build tree's,
// an install made with FLIGHTLINE_BUNDLE_FONT, the page's packed assets). A file counts when
// it can be read and starts as a TrueType or OpenType font.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class FontFace { Regular, Bold };

// "DejaVu Sans", "DejaVu Sans Bold"; and its file, "DejaVuSans-Bold.ttf".
std::string FontFaceName(FontFace face);
std::string FontFileName(FontFace face);

struct FontPlaces {
  std::filesystem::path chosen;  // when not empty, the only folder tried
  // The system's file for a face as the build found it, when it is still the same file; empty
  // otherwise (then `system` is asked). Not named among what was tried: `system` stands for it.
  std::function<std::filesystem::path(FontFace)> known;
  // The system's file for a face; unset where there is no font service (the page).
  std::function<std::filesystem::path(FontFace)> system;
  std::filesystem::path copies;  // the folder of the game's own copies
};

struct FontFileSearch {
  std::filesystem::path file;      // the one found
  std::vector<std::string> tried;  // what was tried, in order, for the error
  bool found = false;
  // "cannot find the interface font DejaVu Sans Bold: tried A and B"; empty once found.
  std::string Error() const;
  FontFace face = FontFace::Regular;
};

FontFileSearch FindFontFile(FontFace face, const FontPlaces& places);

// FindFontFile for the running program (FLIGHTLINE_FONT, the system, AssetFolder()/fonts),
// searched once for each face.
const FontFileSearch& ProgramFont(FontFace face);

}  // namespace engine
