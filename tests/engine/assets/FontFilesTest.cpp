#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/FontFiles.h"
#include "engine/assets/SystemFonts.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of its statement, so the bytes are on disk before a
// search opens the file.
void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}
// The length is given because the text begins with a NUL, where a plain C string would end at
// once. 4 leading bytes, 19 of text and the closing NUL make 24.
const std::string kTrueType("\0\1\0\0 the rest of a font", 24);

// Each case: the system's answer (a file under the root, "" for no such family, nullptr for no
// font service), the game's copies and a chosen folder (under the root, "" for none), what is
// on disk, and the file expected ("" for none) with what the error names.
struct Case {
  const char* what;
  const char* system;
  const char* copies;
  const char* chosen;
  std::vector<const char*> fonts;  // readable fonts; "junk/..." files hold no font
  const char* found;
  // Fragments looked for one by one, so their order within the error is not checked. Unused when a
  // file is found.
  std::vector<const char*> said;
};

TEST(FontFiles, TriesTheChosenFolderOrTheSystemThenTheCopies) {
  const Case cases[] = {
      {"the system's file first",
       "sys/DejaVuSans.ttf",
       "data/fonts",
       "",
       {"sys/DejaVuSans.ttf", "data/fonts/DejaVuSans.ttf"},
       "sys/DejaVuSans.ttf",
       {}},
      {"no such family on the system: the copy",
       "",
       "data/fonts",
       "",
       {"data/fonts/DejaVuSans.ttf"},
       "data/fonts/DejaVuSans.ttf",
       {}},
      {"the system's file missing: the copy",
       "sys/gone.ttf",
       "data/fonts",
       "",
       {"data/fonts/DejaVuSans.ttf"},
       "data/fonts/DejaVuSans.ttf",
       {}},
      {"no font service (the page): the copy",
       nullptr,
       "data/fonts",
       "",
       {"data/fonts/DejaVuSans.ttf"},
       "data/fonts/DejaVuSans.ttf",
       {}},
      {"the chosen folder only",
       "sys/DejaVuSans.ttf",
       "data/fonts",
       "mine",
       {"sys/DejaVuSans.ttf", "mine/DejaVuSans.ttf"},
       "mine/DejaVuSans.ttf",
       {}},
      {"a chosen folder without it",
       "sys/DejaVuSans.ttf",
       "data/fonts",
       "mine",
       {"sys/DejaVuSans.ttf", "data/fonts/DejaVuSans.ttf"},
       "",
       {"mine/DejaVuSans.ttf\" (FLIGHTLINE_FONT)"}},
      {"nowhere",
       "",
       "data/fonts",
       "",
       {},
       "",
       {"tried fontconfig (no DejaVu Sans) and \"", "data/fonts/DejaVuSans.ttf\""}},
      {"files that are no font",
       "junk/DejaVuSans.ttf",
       "junk",
       "",
       {"junk/DejaVuSans.ttf"},
       "",
       {"tried fontconfig's \"", "junk/DejaVuSans.ttf\" and \"", "junk/DejaVuSans.ttf\""}},
  };
  for (const Case& c : cases) {
    // A new root for each case keeps one row's fonts from being found by the next.
    testing_support::TempDir root;
    for (const char* font : c.fonts) {
      const bool junk = std::string(font).starts_with("junk/");
      Put(root.path() / font, junk ? std::string("<html>not a font</html>") : kTrueType);
    }
    FontPlaces places;
    // nullptr leaves places.system unset, meaning there is no service to ask; "" sets a lookup
    // that answers with an empty path, meaning the service knows no such family.
    if (c.system) {
      // The empty case needs its own branch: joining "" to the root would give the root folder,
      // not an empty path.
      const fs::path answer = *c.system ? root.path() / c.system : fs::path();
      // answer is captured by value because it goes out of scope before the search calls the
      // lambda.
      places.system = [answer](FontFace) { return answer; };
    }
    places.copies = root.path() / c.copies;
    if (*c.chosen) places.chosen = root.path() / c.chosen;
    FontFileSearch search = FindFontFile(FontFace::Regular, places);
    EXPECT_EQ(search.found, *c.found != '\0') << c.what;
    if (*c.found) {
      EXPECT_EQ(search.file, root.path() / c.found) << c.what;
      EXPECT_EQ(search.Error(), "") << c.what;
      continue;
    }
    const std::string error = search.Error();
    // The opening words are the same for every failure; only the places after "tried" differ by
    // case.
    EXPECT_TRUE(error.starts_with("cannot find the interface font DejaVu Sans: tried "))
        << c.what << ": " << error;
    for (const char* part : c.said) {
      EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
    }
  }
}

// The file the build found stands in for the system's answer while it is there: the system is
// then not asked; the chosen folder still comes first.
TEST(FontFiles, TheKnownFileSparesTheSystemLookup) {
  struct KnownCase {
    const char* what;
    const char* known;  // "" when the build's file has changed or gone
    const char* chosen;
    const char* found;
    bool systemAsked;
  };
  // A known file is used only if it holds a font: the junk row falls through to the system lookup
  // just as the empty one does.
  const KnownCase cases[] = {
      {"unchanged: taken as it is", "known/DejaVuSans.ttf", "", "known/DejaVuSans.ttf", false},
      {"changed or gone: the system's", "", "", "sys/DejaVuSans.ttf", true},
      {"there but no font: the system's", "junk/DejaVuSans.ttf", "", "sys/DejaVuSans.ttf", true},
      {"a chosen folder first", "known/DejaVuSans.ttf", "mine", "mine/DejaVuSans.ttf", false},
  };
  for (const KnownCase& c : cases) {
    testing_support::TempDir root;
    // All three fonts are present in every round, so the file found depends on the search order
    // and not on what happens to exist.
    for (const char* font : {"known/DejaVuSans.ttf", "sys/DejaVuSans.ttf", "mine/DejaVuSans.ttf"}) {
      Put(root.path() / font, kTrueType);
    }
    Put(root.path() / "junk/DejaVuSans.ttf", "<html>not a font</html>");
    bool asked = false;
    FontPlaces places;
    const fs::path known = *c.known ? root.path() / c.known : fs::path();
    places.known = [known](FontFace) { return known; };
    // Records the call, because the right file alone would not show whether the lookup had been
    // spared.
    places.system = [&](FontFace) {
      asked = true;
      return root.path() / "sys/DejaVuSans.ttf";
    };
    // This folder is never created, so the copies cannot supply an answer here.
    places.copies = root.path() / "data/fonts";
    if (*c.chosen) places.chosen = root.path() / c.chosen;
    FontFileSearch search = FindFontFile(FontFace::Regular, places);
    EXPECT_TRUE(search.found) << c.what;
    EXPECT_EQ(search.file, root.path() / c.found) << c.what;
    EXPECT_EQ(asked, c.systemAsked) << c.what;
  }
}

#ifndef __EMSCRIPTEN__
// The system's lookup, fontconfig opened by name, still finds the package's file.
TEST(FontFiles, FontconfigFindsTheFontPackagesFaces) {
  // Only the file name is compared, since the folder differs between systems.
  EXPECT_EQ(MatchSystemFont("DejaVu Sans", false).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(MatchSystemFont("DejaVu Sans", true).filename(), "DejaVuSans-Bold.ttf");
  // Fontconfig by itself offers the nearest substitute for an unknown family; the lookup has to
  // turn that into an empty path.
  EXPECT_EQ(MatchSystemFont("No Such Family Anywhere", false), fs::path());
}
#endif

// With only the bold file present, the regular face must fail and not borrow it.
TEST(FontFiles, EachFaceHasItsFile) {
  testing_support::TempDir root;
  Put(root.path() / "DejaVuSans-Bold.ttf", kTrueType);
  FontPlaces places;
  places.copies = root.path();
  FontFileSearch bold = FindFontFile(FontFace::Bold, places);
  EXPECT_TRUE(bold.found);
  EXPECT_EQ(bold.file, root.path() / "DejaVuSans-Bold.ttf");
  FontFileSearch regular = FindFontFile(FontFace::Regular, places);
  EXPECT_FALSE(regular.found);
  EXPECT_NE(regular.Error().find("DejaVu Sans: tried"), std::string::npos) << regular.Error();
}

}  // namespace
}  // namespace engine
