// Makes at build time what the game would otherwise make at every start, into an asset folder:
// the screens' pictures (ui/ScreenSprites.sprites) and, beside each font given, the distance
// fields of its printable ASCII glyphs (X.ttf -> X.glyphs).
//   flightline_bake --out DIR [--font FILE]...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/ui/Font.h"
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
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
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
  std::vector<std::string> fonts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--font" && i + 1 < argc) {
      fonts.push_back(argv[++i]);
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: flightline_bake --out DIR [--font FILE]...\n");
    return 2;
  }
  std::vector<uint32_t> ascii;
  for (uint32_t cp = 32; cp < 127; ++cp) ascii.push_back(cp);
  for (const std::string& path : fonts) {
    std::string error;
    std::shared_ptr<engine::Font> font = engine::Font::Load(path, nullptr, &error);
    if (!font) {
      std::fprintf(stderr, "flightline_bake: %s\n", error.c_str());
      return 1;
    }
    if (!WriteFile(engine::Font::BakePathFor(path), font->BakeGlyphs(ascii))) return 1;
  }
  std::vector<engine::SpriteRecipe> recipes = game::ScreenSprites::Recipes();
  engine::SpriteBake sprites = engine::SpriteBake::Paint(recipes);
  if (!WriteFile(out / (std::string(game::ScreenSprites::kBakePath) + ".sprites"),
                 sprites.Encode()))
    return 1;
  return 0;
}
