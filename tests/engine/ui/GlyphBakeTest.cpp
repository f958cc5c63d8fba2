// Glyph distance fields baked by the build: copied instead of computed, the same pixels either
// way, and a bake for another font or a damaged one left unused with a warning.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/internal/GlyphBake.h"
#include "tests/engine/assets/TempFolder.h"

namespace engine {
namespace {

// Ends in a slash, so file names are appended as they are. The asset directory must be a string
// literal for the joining to compile.
const std::string kFonts = FLIGHTLINE_ASSET_DIR "/fonts/";

struct LoadedFont {
  // Each loaded font gets an atlas of its own, so the two fonts of a comparison cannot share
  // pixels.
  std::shared_ptr<SpriteAtlas> atlas = std::make_shared<SpriteAtlas>(512, 256, 1024);
  std::shared_ptr<Font> font;
  explicit LoadedFont(const std::string& path) {
    std::string error;
    font = Font::Load(path, atlas, &error);
    // An EXPECT, since gtest's fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(font) << error;
  }
  // The glyph's pixels as the atlas holds them.
  std::vector<uint8_t> Pixels(uint32_t cp) {
    const Glyph& g = font->GetGlyph(cp);
    std::vector<uint8_t> out;
    // Goes row by row because a glyph fills only part of each atlas row, at 4 bytes a pixel. The
    // position in the atlas drops out, so glyphs packed in different places still compare equal.
    for (int y = 0; y < g.atlasRect.height; ++y) {
      const uint8_t* row = PixelAt(atlas->pixels(), g.atlasRect.x, g.atlasRect.y + y);
      out.insert(out.end(), row, row + g.atlasRect.width * 4);
    }
    return out;
  }
};

struct GlyphBakeTest : testing::Test {
  test::TempFolder folder;
  // The font alone, with no bake beside it.
  std::string Unbaked(const std::string& name) {
    // copy_file throws if the target exists, so a test can ask for each name only once.
    std::filesystem::copy_file(kFonts + name, folder.path() / name);
    return (folder.path() / name).string();
  }
};

TEST_F(GlyphBakeTest, BakedGlyphsAreTheComputedOnes) {
  LoadedFont baked(kFonts + "DejaVuSans.ttf");
  LoadedFont computed(Unbaked("DejaVuSans.ttf"));
  // Printable ASCII and the translations' letters.
  for (uint32_t cp = 32; cp < 127; ++cp) EXPECT_TRUE(baked.font->IsBaked(cp)) << cp;
  for (uint32_t cp : {0xE9u, 0x142u, 0x131u, 0x416u}) EXPECT_TRUE(baked.font->IsBaked(cp)) << cp;
  // Codes 32 to 126 make 95, and the four letters above come on top.
  EXPECT_GT(baked.font->bakedGlyphs(), 95u);
  EXPECT_EQ(computed.font->bakedGlyphs(), 0u);
  // Letters, a blank, a translation's and one the bake does not hold (computed in both).
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{'%'}, uint32_t{' '}, 0xE9u, 0x3A9u}) {
    const Glyph& a = baked.font->GetGlyph(cp);
    const Glyph& b = computed.font->GetGlyph(cp);
    EXPECT_EQ(a.hasImage, b.hasImage) << cp;
    EXPECT_EQ(a.boxMin, b.boxMin) << cp;
    EXPECT_EQ(a.boxMax, b.boxMax) << cp;
    EXPECT_EQ(baked.Pixels(cp), computed.Pixels(cp)) << cp;
  }
}

TEST_F(GlyphBakeTest, ABakeForAnotherFontOrADamagedOneIsNotUsed) {
  log::SetStderrEnabled(false);
  std::string regular = Unbaked("DejaVuSans.ttf");
  // An intact bake, but for the bold font; below it is written under the regular font's name.
  std::vector<uint8_t> boldBake = test::ReadAll(kFonts + "DejaVuSans-Bold.glyphs");
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> cut(boldBake.begin(), boldBake.begin() + boldBake.size() / 2);
  for (const Case& c : {Case{"another font's", boldBake, "another font"},
                        Case{"cut off", cut, "damaged or cut off"},
                        Case{"not a bake", {'h', 'e', 'l', 'l', 'o'}, "not a glyph bake"}}) {
    // Must be in place before the font loads, as the bake beside the font is read then. Each case
    // overwrites the last one's file, and a new LogCapture keeps their reasons apart.
    folder.Write("DejaVuSans.glyphs", c.bytes);
    LogCapture log;
    LoadedFont f(regular);
    EXPECT_EQ(f.font->bakedGlyphs(), 0u) << c.what;
    EXPECT_TRUE(log.Contains("DejaVuSans.glyphs")) << c.what;
    EXPECT_TRUE(log.Contains(c.reason)) << c.what;
    EXPECT_TRUE(f.font->GetGlyph('A').hasImage) << "computed instead";
  }
  log::SetStderrEnabled(true);
}

TEST(GlyphBakeDecode, EveryCutAndFlippedByteIsRefused) {
  std::map<uint32_t, BakedGlyph> glyphs;
  glyphs['x'] = {3, 2, -1, -2, {1, 2, 3, 4, 5, 6}};
  glyphs[' '] = {};
  GlyphBakeKey key{48, 6, 1000, 0xABCD};
  const std::vector<uint8_t> good = GlyphBake(key, glyphs).Encode();
  std::string error;
  auto back = GlyphBake::Decode(good, key, error);
  ASSERT_TRUE(back) << error;
  ASSERT_TRUE(back->Find('x'));
  EXPECT_EQ(back->Find('x')->distance, glyphs['x'].distance);
  EXPECT_EQ(back->Find('x')->xoff, -1);
  EXPECT_EQ(back->Find('y'), nullptr);
  // Takes each length short of the whole, from the empty input up, and flips the lowest bit of
  // each byte in turn, in a new copy so that the damage does not add up.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(GlyphBake::Decode(std::span(good).first(n), key, error)) << n;
    std::vector<uint8_t> bad = good;
    bad[n] ^= 0x01;
    EXPECT_FALSE(GlyphBake::Decode(bad, key, error)) << n;
  }
  GlyphBakeKey other = key;
  // The same good bytes are refused once the key differs in the font tag alone.
  other.fontTag = 1;
  EXPECT_FALSE(GlyphBake::Decode(good, other, error));
}

}  // namespace
}  // namespace engine
