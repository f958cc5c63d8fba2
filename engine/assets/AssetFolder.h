#pragma once
// Where the game's data files are at run time, found from where the program itself is (never
// from the working directory): beside it in a build tree, moved or not (<program>/assets, or one
// folder up for the tests, benchmarks and testbeds that the build puts in folders of their own),
// then the install's data folder relative to the program (<prefix>/bin -> <prefix>/share/
// flightline, so a moved install still works), and last the data folder of the prefix the build
// was configured with.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AssetFolderSearch {
  std::filesystem::path folder;              // the one found; else the first one tried
  std::vector<std::filesystem::path> tried;  // in the order they were tried
  bool found = false;
  // "cannot find the game's data: tried A, B and C"; empty once found.
  std::string Error() const;
};

// The folders tried for a program in `programDir`, given the install's data folder relative to
// the program's folder and as an absolute path (either may be empty). A folder counts when it
// holds a shaders/ folder, which every build copies there.
AssetFolderSearch FindAssetFolder(const std::filesystem::path& programDir,
                                  const std::filesystem::path& installedRelative,
                                  const std::filesystem::path& installedAbsolute);

// FindAssetFolder for the running program and the build's install layout, searched once.
const AssetFolderSearch& ProgramAssetFolder();
// ProgramAssetFolder().folder.
const std::filesystem::path& AssetFolder();

}  // namespace engine
