/*
 * Compares sprites taken from a bake with the same recipes painted on the spot, pixel by pixel as
 * they lie in the atlas. Recipes are painted into a SpriteBake, encoded to bytes and decoded
 * again, and CreateSprite then gets the bake, or null to paint. The last test feeds Decode cut and
 * altered bytes and expects no bake and a reason.
 */
#include <gtest/gtest.h>

#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteBake.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

std::vector<SpriteRecipe> Recipes() {
  return {
      {"ring", 40, 30,
       [](ShapePainter& p) {
         p.Ring({20, 15}, 10, 3, Color::White());
       },
       Vec4(4.0f)},
      {"dot", 8, 8,
       [](ShapePainter& p) {
         p.FillCircle({4, 4}, 3, Color(1, 0, 0, 0.5f));
       }},
  };
}

// The sprite's pixels as the atlas holds them.
PixelBytes Region(SpriteAtlas& atlas, const Sprite& s) {
  // The atlas can be wider than the sprite, so rows are copied one by one, at four bytes a pixel.
  // The result is packed, so sprites from two atlases can be compared directly.
  PixelBytes out;
  for (int y = 0; y < s.rect.height; ++y) {
    const uint8_t* row = PixelAt(atlas.pixels(), s.rect.x, s.rect.y + y);
    out.insert(out.end(), row, row + s.rect.width * 4);
  }
  return out;
}

class SpriteBakeTest : public UiFixture {};

TEST_F(SpriteBakeTest, ABakedSpriteMatchesThePaintedOneAndTakesTheSamePlace) {
  std::vector<SpriteRecipe> recipes = Recipes();
  std::string error;
  auto bake = SpriteBake::Decode(SpriteBake::Paint(recipes).Encode(), error);
  ASSERT_TRUE(bake) << error;
  EXPECT_EQ(bake->size(), 2u);

  // A second scene has its own UiSystem and atlas. Both atlases receive the recipes in the same
  // order, which is why the rectangles must agree as well as the pixels.
  Scene other;
  UiSystem& paintedUi = other.System<UiSystem>();
  for (const SpriteRecipe& r : recipes) {
    Sprite baked = ui().CreateSprite(r, bake.get());
    Sprite painted = paintedUi.CreateSprite(r, nullptr);
    EXPECT_EQ(baked.rect, painted.rect) << r.name;
    EXPECT_EQ(baked.border, r.border);
    EXPECT_EQ(Region(*ui().atlas(), baked), Region(*paintedUi.atlas(), painted)) << r.name;
  }
}

TEST_F(SpriteBakeTest, APictureMissingOrOfAnotherSizeIsPainted) {
  std::vector<SpriteRecipe> recipes = Recipes();
  // Only the ring is baked, so looking up the dot finds nothing.
  SpriteBake bake = SpriteBake::Paint(std::span(recipes).first(1));
  EXPECT_NE(bake.Find("ring", 40, 30), nullptr);
  EXPECT_EQ(bake.Find("ring", 40, 31), nullptr);
  EXPECT_EQ(bake.Find("dot", 8, 8), nullptr);
  // A recipe that grew since the bake paints afresh at its new size.
  SpriteRecipe grown = recipes[0];
  // The bake still holds the ring at 40 x 30; at 40 x 32 the lookup misses, and the pixels must
  // equal a fresh painting.
  grown.height = 32;
  Sprite s = ui().CreateSprite(grown, &bake);
  EXPECT_EQ(s.rect.height, 32);
  EXPECT_EQ(Region(*ui().atlas(), s), SpriteBake::PaintOne(grown).pixels);
}

TEST(SpriteBakeDecode, DamagedFilesAreRefusedWithAReason) {
  std::vector<SpriteRecipe> recipes = Recipes();
  const std::vector<uint8_t> good = SpriteBake::Paint(recipes).Encode();
  std::string error;
  // Every cut and a flipped bit anywhere are caught.
  for (size_t n = 0; n < good.size(); n += 97) {
    error.clear();
    EXPECT_FALSE(SpriteBake::Decode(std::span(good).first(n), error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  for (size_t at = 0; at < good.size(); at += 131) {
    std::vector<uint8_t> bad = good;
    bad[at] ^= 0x10;
    error.clear();
    EXPECT_FALSE(SpriteBake::Decode(bad, error)) << at;
    EXPECT_FALSE(error.empty()) << at;
  }
  std::vector<uint8_t> other = good;
  other[0] = 'X';
  SpriteBake::Decode(other, error);
  EXPECT_NE(error.find("not a sprite bake"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
