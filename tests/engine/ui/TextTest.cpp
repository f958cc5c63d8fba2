#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class TextTest : public UiFixture {
 protected:
  // Canvas-space horizontal extent of the drawn glyphs.
  std::pair<float, float> InkSpan(Text* t) {
    // With no vertices lo stays at 1e9 and hi at -1e9, so an empty mesh gives an inverted span
    // that fails the position checks instead of passing as zero width.
    const UiVertexList& v = t->GetMesh();
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& x : v) lo = std::min(lo, x.position.x), hi = std::max(hi, x.position.x);
    return {lo, hi};
  }
};

TEST_F(TextTest, AlignmentPlacesTheLineInItsRect) {
  Text* left = CreateText(scene, "l", &canvas->object(), "level 12", 40, TextAnchor::MiddleLeft);
  Text* centre = CreateText(scene, "c", &canvas->object(), "level 12", 40);
  Text* right = CreateText(scene, "r", &canvas->object(), "level 12", 40, TextAnchor::MiddleRight);
  for (Text* t : {left, centre, right}) t->uiRect()->SetExtraSize({400, 100});
  Frame();
  float width = centre->preferredSize().x;
  EXPECT_GT(width, 100.0f);
  EXPECT_LT(width, 200.0f);
  auto [l0, l1] = InkSpan(left);
  auto [c0, c1] = InkSpan(centre);
  auto [r0, r1] = InkSpan(right);
  EXPECT_NEAR(l0, -200.0f, 6.0f);  // glyph boxes carry a few units of padding
  EXPECT_NEAR(r1, 200.0f, 6.0f);
  EXPECT_NEAR(c0 - l0, (400 - width) / 2, 1e-3f);
  EXPECT_NEAR(r0 - l0, 400 - width, 1e-3f);
  EXPECT_NEAR(c0 + c1, 0.0f, 6.0f);
}

TEST_F(TextTest, MeasuringNeedsNoGpuAndScalesWithTheSize) {
  Text* t = CreateText(scene, "t", &canvas->object(), "88%", 20);
  Vec2 small = t->preferredSize();
  t->SetFontSize(40);
  Vec2 big = t->preferredSize();
  EXPECT_NEAR(big.x, small.x * 2, 1e-3f);
  EXPECT_NEAR(big.y, small.y * 2, 1e-3f);
  t->SetText("88%\n88%");
  EXPECT_NEAR(t->preferredSize().x, big.x, 1e-3f);
  // A second line adds height and no width, as the width is that of the widest line.
  EXPECT_GT(t->preferredSize().y, big.y * 1.8f);
  // Without any frame drawn (and so no renderer at all) the numbers are the same.
  Scene other;
  Canvas* c = CreateCanvas(other, "c");
  Text* same = CreateText(other, "t", &c->object(), "88%", 40);
  EXPECT_EQ(same->preferredSize(), big);
}

TEST_F(TextTest, ATextSetToFitShrinksOrWrapsIntoItsBox) {
  Text* t = CreateText(scene, "t", &canvas->object(), "", 40, TextAnchor::MiddleCenter);
  const Font& font = *t->font();
  const float width = MeasureText(font, "READY SET GO", 40).x;
  const float line = MeasureText(font, "X", 40).y;
  struct Case {
    const char* text;
    Vec2 box;
    TextFit fit;
    const char* lines;        // as laid out; nullptr: as written
    float smallest, largest;  // its size after fitting
    bool fits;
  };
  const Case cases[] = {
      // Room enough: as it is.
      {"READY SET GO", {width + 2, line}, TextFit::ShrinkOrWrap, nullptr, 40, 40, true},
      // A little too wide for one line: a little smaller, on one line.
      {"READY SET GO", {width * 0.9f, line}, TextFit::ShrinkOrWrap, nullptr, 32, 36.1f, true},
      // Far too wide, but tall enough for three lines: broken at its spaces, full size.
      {"READY SET GO",
       {width * 0.45f, line * 3.5f},
       TextFit::ShrinkOrWrap,
       "READY\nSET\nGO",
       40,
       40,
       true},
      // One word cannot break: smaller until it fits; its own line breaks stay.
      {"READY\nGO",
       {MeasureText(font, "READY", 40).x * 0.5f, line * 3},
       TextFit::ShrinkOrWrap,
       nullptr,
       16,
       20.1f,
       true},
      // Not even at the smallest size: it says so.
      {"READY SET GO", {10, 10}, TextFit::ShrinkOrWrap, nullptr, 0, 40, false},
      // Not set to fit: it runs past, and says so.
      {"READY SET GO", {width * 0.5f, line}, TextFit::Overflow, nullptr, 40, 40, false},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.fontSize = 40;
    style.fit = c.fit;
    FittedText got = FitText(font, c.text, style, c.box);
    EXPECT_EQ(got.fits, c.fits) << c.text << " in " << c.box.x << " x " << c.box.y;
    if (c.lines) {
      EXPECT_EQ(got.text, c.lines) << c.text;
    } else if (c.fits) {
      EXPECT_EQ(got.text, c.text);
    }
    EXPECT_GE(got.fontSize, c.smallest) << c.text << " in " << c.box.x;
    EXPECT_LE(got.fontSize, c.largest) << c.text << " in " << c.box.x;
  }
  // The widget lays its text out so: the drawn glyphs stay inside its rect.
  t->SetFit(TextFit::ShrinkOrWrap);
  t->SetText("READY SET GO");
  t->uiRect()->SetExtraSize({width * 0.5f, line * 0.8f});
  Frame();
  auto [lo, hi] = InkSpan(t);
  EXPECT_GE(lo, -width * 0.25f - 3.0f);
  EXPECT_LE(hi, width * 0.25f + 3.0f);
  EXPECT_TRUE(t->Fitted().fits);
  EXPECT_LT(t->Fitted().fontSize, 40.0f);
}

TEST_F(TextTest, ABadFontFileIsReportedWithItsPath) {
  auto atlas = std::make_shared<SpriteAtlas>(256, 64, 256);
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", atlas, &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;

  std::string junk = ::testing::TempDir() + "junk.ttf";
  // The unnamed stream closes at the end of this statement, so the junk is on disk before Load
  // reads it.
  std::ofstream(junk) << "this is not a font at all";
  EXPECT_EQ(Font::Load(junk, atlas, &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;

  LogCapture capture;
  log::SetStderrEnabled(false);
  Text* t = CreateText(scene, "t", &canvas->object(), "abc");
  t->SetFont(ui().LoadFont(junk));
  Frame();
  // Switched back on before the checks so that their tests and later ones log as usual.
  log::SetStderrEnabled(true);
  EXPECT_TRUE(capture.Contains("junk.ttf"));
  EXPECT_TRUE(t->GetMesh().empty());
}

TEST_F(TextTest, MalformedUtf8ReadsAsReplacementCharacters) {
  // 0xc3 0xa9 is a two-byte sequence: the low bits 0x03 shifted left by six, plus 0x29, give 0xe9.
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9"), (std::vector<uint32_t>{'a', 0xe9}));
  // The literal is split because a hex escape takes every hex digit after it, and b is one.
  EXPECT_EQ(DecodeUtf8("\xff"
                       "b"),
            (std::vector<uint32_t>{0xfffd, 'b'}));
  // 0xe2 announces three bytes and only two are there. Each stray byte becomes its own replacement
  // character, hence two of them.
  EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::vector<uint32_t>{0xfffd, 0xfffd}));
}

}  // namespace
}  // namespace engine
