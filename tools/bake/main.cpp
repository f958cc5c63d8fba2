// Makes at build time what the game would otherwise make at every start, into an asset folder:
// the screens' pictures (ui/ScreenSprites.sprites) and, beside each font given, the distance
// fields of its printable ASCII glyphs and of every character in the text files given (the
// translations, po/*.po) (X.ttf -> X.glyphs). With --icons, also the game's icon
// as PNG files in a hicolor theme layout (DIR/NxN/apps/NAME.png) and as a drawing
// (DIR/scalable/apps/NAME.svg) for the desktop to show.
// With --maskable, the page's 512 px icon for home screens that cut it to their own shape.
//   flightline_bake --out DIR [--font FILE]... [--text FILE]... [--icons DIR --icon-name NAME]
//     [--maskable FILE]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/render/Pixmap.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteBake.h"
#include "game/ui/AppIcon.h"
#include "game/ui/ScreenSprites.h"

namespace {

// The sizes the desktop picks from (and the page its home-screen icons, 192 and 512); each is
// painted at its own size.
constexpr int kIconSides[] = {48, 64, 128, 192, 256, 512};
// The page's icon for home screens that cut icons to their own shape.
constexpr int kMaskableSide = 512;
// The scalable icon's own units: its measures are the same fractions of the side.
constexpr int kSvgSide = 256;

// Moves a finished temporary file into place, so an interrupted build never leaves half a bake.
bool Commit(const std::filesystem::path& temp, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "flightline_bake: cannot rename %s to %s: %s\n", temp.c_str(),
                 path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

std::filesystem::path TempFor(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  return temp += ".part";
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temp = TempFor(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "flightline_bake: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  return Commit(temp, path);
}

bool WriteIcons(const std::filesystem::path& dir, const std::string& name) {
  for (int side : kIconSides) {
    std::string size = std::to_string(side) + "x" + std::to_string(side);
    std::filesystem::path path = dir / size / "apps" / (name + ".png");
    std::filesystem::path temp = TempFor(path);
    std::string error;
    if (!engine::WritePng(game::PaintAppIcon(side), temp.string(), error)) {
      std::fprintf(stderr, "flightline_bake: %s\n", error.c_str());
      return false;
    }
    if (!Commit(temp, path)) return false;
  }
  std::string svg = game::AppIconSvg(kSvgSide);
  return WriteFile(dir / "scalable" / "apps" / (name + ".svg"),
                   std::vector<uint8_t>(svg.begin(), svg.end()));
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  std::vector<std::string> fonts;
  std::vector<std::string> texts;
  std::filesystem::path icons;
  std::string iconName;
  std::filesystem::path maskable;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--font" && i + 1 < argc) {
      fonts.push_back(argv[++i]);
    } else if (arg == "--text" && i + 1 < argc) {
      texts.push_back(argv[++i]);
    } else if (arg == "--icons" && i + 1 < argc) {
      icons = argv[++i];
    } else if (arg == "--icon-name" && i + 1 < argc) {
      iconName = argv[++i];
    } else if (arg == "--maskable" && i + 1 < argc) {
      maskable = argv[++i];
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty() || icons.empty() != iconName.empty()) {
    std::fprintf(stderr,
                 "usage: flightline_bake --out DIR [--font FILE]... [--text FILE]... [--icons DIR "
                 "--icon-name NAME] [--maskable FILE]\n");
    return 2;
  }
  std::set<uint32_t> characters;
  for (uint32_t cp = 32; cp < 127; ++cp) characters.insert(cp);
  for (const std::string& path : texts) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "flightline_bake: cannot read %s\n", path.c_str());
      return 1;
    }
    for (uint32_t cp : engine::DecodeUtf8(text)) {
      if (cp >= 32 && cp != 0x7F && cp != 0xFFFD) characters.insert(cp);
    }
  }
  std::vector<uint32_t> baked(characters.begin(), characters.end());
  for (const std::string& path : fonts) {
    std::string error;
    std::shared_ptr<engine::Font> font = engine::Font::Load(path, nullptr, &error);
    if (!font) {
      std::fprintf(stderr, "flightline_bake: %s\n", error.c_str());
      return 1;
    }
    if (!WriteFile(engine::Font::BakePathFor(path), font->BakeGlyphs(baked))) return 1;
  }
  std::vector<engine::SpriteRecipe> recipes = game::ScreenSprites::Recipes();
  engine::SpriteBake sprites = engine::SpriteBake::Paint(recipes);
  if (!WriteFile(out / (std::string(game::ScreenSprites::kBakePath) + ".sprites"),
                 sprites.Encode()))
    return 1;
  if (!icons.empty() && !WriteIcons(icons, iconName)) return 1;
  if (!maskable.empty()) {
    std::filesystem::path temp = TempFor(maskable);
    std::string error;
    if (!engine::WritePng(game::PaintMaskableIcon(kMaskableSide), temp.string(), error)) {
      std::fprintf(stderr, "flightline_bake: %s\n", error.c_str());
      return 1;
    }
    if (!Commit(temp, maskable)) return 1;
  }
  return 0;
}
