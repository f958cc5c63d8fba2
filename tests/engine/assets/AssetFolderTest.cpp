#include <gtest/gtest.h>

#include "engine/assets/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An assets folder is one with a shaders/ folder in it.
void MakeAssets(const fs::path& folder) { fs::create_directories(folder / "shaders"); }

struct Layout {
  const char* what;
  const char* program;    // the program's folder, under the temporary root
  const char* assets;     // where the data is, under the root; "" for nowhere
  const char* found;      // the folder expected, under the root; "" for none
  const char* also = "";  // a second copy of the data, under the root
};

TEST(AssetFolder, FoundFromWhereTheProgramIsInEachLayout) {
  const Layout layouts[] = {
      {"a build tree", "build", "build/assets", "build/assets"},
      {"a build tree moved", "moved/elsewhere", "moved/elsewhere/assets", "moved/elsewhere/assets"},
      {"a test program a folder down", "build/tests", "build/assets", "build/assets"},
      {"an install", "usr/games", "usr/share/flightline", "usr/share/flightline"},
      {"the configured prefix", "opt/bin", "configured/share/flightline",
       "configured/share/flightline"},
      {"beside the program wins", "usr/games", "usr/games/assets", "usr/games/assets",
       "usr/share/flightline"},
      {"nowhere", "usr/games", "", ""},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    testing_support::TempDir root;
    fs::create_directories(root.path() / layout.program);
    if (*layout.assets) MakeAssets(root.path() / layout.assets);
    if (*layout.also) MakeAssets(root.path() / layout.also);
    AssetFolderSearch search = FindAssetFolder(root.path() / layout.program, "../share/flightline",
                                               root.path() / "configured/share/flightline");
    EXPECT_EQ(search.found, *layout.found != 0);
    if (*layout.found) {
      EXPECT_EQ(search.folder, (root.path() / layout.found).lexically_normal());
      EXPECT_EQ(search.Error(), "");
    }
  }
}

TEST(AssetFolder, NotFoundSaysEveryFolderTriedInOrder) {
  testing_support::TempDir root;
  fs::path program = root.path() / "usr/games";
  fs::create_directories(program);
  // SDL names the program's folder with a trailing '/'.
  AssetFolderSearch search =
      FindAssetFolder(program.string() + "/", "../share/flightline", "/nonexistent/flightline");
  ASSERT_FALSE(search.found);
  const std::string r = root.path().string();
  EXPECT_EQ(search.Error(), "cannot find the game's data folder: tried \"" + r +
                                "/usr/games/assets\", \"" + r + "/usr/assets\", \"" + r +
                                "/usr/share/flightline\" and \"/nonexistent/flightline\"");
  // What loads from it then names the first place tried.
  EXPECT_EQ(search.folder, program / "assets");
}

TEST(AssetFolder, WithoutTheProgramsFolderOnlyTheConfiguredOneIsTried) {
  AssetFolderSearch search = FindAssetFolder("", "../share/flightline", "");
  EXPECT_FALSE(search.found);
  EXPECT_EQ(search.Error(),
            "cannot find the game's data folder: the program's own folder is unknown");
}

}  // namespace
}  // namespace engine
