#include "engine/assets/AssetFolder.h"

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& folder) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder count as false instead of
  // throwing.
  return fs::is_directory(folder / "shaders", ec);
}

fs::path ProgramDirectory() {
  // The program's own folder, from the system (links resolved), whatever the working folder;
  // with a trailing '/', as SDL gives it in the page.
#ifdef __EMSCRIPTEN__
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path dir(base);
  SDL_free(base);
  return dir;
#else
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return {};
  return program.parent_path() / "";
#endif
}

}  // namespace

std::string AssetFolderSearch::Error() const {
  if (found) return {};
  if (tried.empty())
    return "cannot find the game's data folder: the program's own folder is unknown";
  std::string text = "cannot find the game's data folder: tried";
  for (size_t i = 0; i < tried.size(); ++i) {
    // Three folders read as "a", "b" and "c"; two read as "a" and "b".
    text += i == 0 ? " " : (i + 1 == tried.size() ? " and " : ", ");
    text += "\"" + tried[i].string() + "\"";
  }
  return text;
}

AssetFolderSearch FindAssetFolder(const fs::path& programDir, const fs::path& installedRelative,
                                  const fs::path& installedAbsolute) {
  AssetFolderSearch search;
  auto tryFolder = [&](const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    // With the program in /usr/bin, ../share/flightline normalises to /usr/share/flightline, so an
    // equal absolute path is dropped here.
    for (const fs::path& seen : search.tried) {
      if (seen == normal) return;
    }
    search.tried.push_back(normal);
  };
  // SDL gives the folder with a trailing '/': "/a/b/" is the folder b.
  fs::path dir = programDir;
  // Without this, parent_path of "/a/b/" would give "/a/b" again and the folder above would not be
  // tried; the root "/" is left alone.
  if (dir.has_relative_path() && dir.filename().empty()) dir = dir.parent_path();
  if (!dir.empty()) {
    tryFolder(dir / "assets");
    tryFolder(dir.parent_path() / "assets");
    if (!installedRelative.empty()) tryFolder(dir / installedRelative);
  }
  if (!installedAbsolute.empty()) tryFolder(installedAbsolute);
  for (const fs::path& folder : search.tried) {
    if (HoldsAssets(folder)) {
      search.folder = folder;
      search.found = true;
      return search;
    }
  }
  if (!search.tried.empty()) search.folder = search.tried.front();
  return search;
}

const AssetFolderSearch& ProgramAssetFolder() {
  // Set once, the first time anything asks; the program does not move while it runs.
  static const AssetFolderSearch search = FindAssetFolder(
      ProgramDirectory(), FLIGHTLINE_INSTALLED_DATA_RELATIVE, FLIGHTLINE_INSTALLED_DATA_ABSOLUTE);
  return search;
}

const fs::path& AssetFolder() { return ProgramAssetFolder().folder; }

}  // namespace engine
