// Paints at build time what the game would otherwise paint at every start, into an asset
// folder: the screens' pictures (ui/ScreenSprites.sprites).
//   flightline_bake --out DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/ui/SpriteBake.h"
#include "game/ui/ScreenSprites.h"

namespace {

// A temporary file renamed into place, so an interrupted build never leaves half a bake.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "flightline_bake: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "flightline_bake: cannot rename %s to %s: %s\n", temp.c_str(),
                 path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: flightline_bake --out DIR\n");
    return 2;
  }
  std::vector<engine::SpriteRecipe> recipes = game::ScreenSprites::Recipes();
  engine::SpriteBake sprites = engine::SpriteBake::Paint(recipes);
  if (!WriteFile(out / (std::string(game::ScreenSprites::kBakePath) + ".sprites"), sprites.Encode()))
    return 1;
  return 0;
}
