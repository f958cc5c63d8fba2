/*
 * Checks the gradient effects on images and text, and the arithmetic under them. The widget tests
 * set an effect's fields, let a frame build the mesh, and compare vertex colours, which are the
 * gradient's colour times the widget's own. Vertices come four to a quad: top left, top right,
 * bottom right, bottom left. Changing a field after the mesh exists needs MarkForRebuild before
 * the next frame. Other tests call RewriteVertices or the helper functions directly, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/effects/UICornersGradient.h"
#include "game/effects/UIGradient.h"
#include "game/effects/UIGradientUtils.h"
#include "tests/engine/ui/UiFixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Rgba8;
using engine::Vec2;
using Utils = UIGradientUtils;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Rgba8 kRed32{255, 0, 0, 255};
constexpr Rgba8 kBlue32{0, 0, 255, 255};

void ExpectNear(Rgba8 a, Rgba8 b) {
  EXPECT_NEAR(a.r, b.r, 1);
  EXPECT_NEAR(a.g, b.g, 1);
  EXPECT_NEAR(a.b, b.b, 1);
  EXPECT_NEAR(a.a, b.a, 1);
}

class UIGradientTest : public engine::UiFixture {
 protected:
  // A plain image of that size, its pivot at the bottom left (own rect from (0, 0)).
  engine::Image* MakeImage(Vec2 size, Color color = Color::White()) {
    engine::Image* img = engine::CreateImage(scene, "img", &canvas->object(), color);
    img->uiRect()->Place({0.5f, 0.5f}, {0, 0}, size);
    return img;
  }
  // Runs a frame on every call, so a pending rebuild is done before the mesh is read.
  const engine::UiVertexList& Mesh(engine::UiDrawable* g) {
    Frame();
    return g->GetMesh();
  }
};

// White is the neutral factor: whatever the angle, multiplying by it must return the base colour,
// alpha included.
TEST_F(UIGradientTest, AllWhiteLeavesTheVertexColoursAlone) {
  const Color base{0.3f, 0.6f, 0.9f, 0.5f};
  const std::vector<std::function<void(engine::SceneObject&)>> effects = {
      [](engine::SceneObject& o) { o.Add<UIGradient>()->m_angle = 30; },
      [](engine::SceneObject& o) { o.Add<UICornersGradient>(); },
      [](engine::SceneObject& o) { o.Add<UITextGradient>()->m_angle = 70; },
      [](engine::SceneObject& o) { o.Add<UITextCornersGradient>(); },
  };
  for (size_t e = 0; e < effects.size(); ++e) {
    // A new image for each effect, so that no two effects multiply into the same mesh.
    engine::Image* img = MakeImage({80, 40}, base);
    effects[e](img->object());
    for (const engine::UiVertex& v : Mesh(img))
      EXPECT_EQ(v.color, base.ToRgba8()) << "effect " << e;
  }
}

TEST_F(UIGradientTest, AngleZeroPutsTheFirstColourOnTopAndTheSecondAtTheBottom) {
  engine::Image* img = MakeImage({80, 40});
  auto* g = img->object().Add<UIGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  const engine::UiVertexList& v = Mesh(img);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].color, kRed32);   // top left
  EXPECT_EQ(v[1].color, kRed32);   // top right
  EXPECT_EQ(v[2].color, kBlue32);  // bottom right
  EXPECT_EQ(v[3].color, kBlue32);  // bottom left

  // 90 degrees: left to right; 180: upside down (cos 90 is not quite 0 in floats: within 1).
  g->m_angle = 90;
  // At 90 degrees the direction is (1, 0): t is 0 on the left edge, which gives the second colour,
  // and 1 on the right edge, which gives the first.
  img->MarkForRebuild();
  ExpectNear(Mesh(img)[0].color, kBlue32);
  ExpectNear(Mesh(img)[1].color, kRed32);
  g->m_angle = 180;
  img->MarkForRebuild();
  ExpectNear(Mesh(img)[0].color, kBlue32);
  ExpectNear(Mesh(img)[3].color, kRed32);
}

TEST_F(UIGradientTest, FortyFiveDegreesClampsTheEndsOfTheDiagonal) {
  engine::Image* img = MakeImage({100, 100});
  auto* g = img->object().Add<UIGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  g->m_angle = 45;
  const engine::UiVertexList& v = Mesh(img);
  // t = 0.5 + 0.707 at the top right and 0.5 - 0.707 at the bottom left: pure end colours.
  EXPECT_EQ(v[1].color, kRed32);
  EXPECT_EQ(v[3].color, kBlue32);
  // The other diagonal lies across the middle.
  EXPECT_EQ(v[0].color, (Rgba8{127, 0, 127, 255}));
  // Halfway is 0.5 * 255 = 127.5, and the conversion to bytes cuts it to 127 instead of rounding
  // up.
  EXPECT_EQ(v[2].color, (Rgba8{127, 0, 127, 255}));
}

TEST_F(UIGradientTest, AspectCompensationHalvesTheDirectionOnAWidgetTwiceAsWide) {
  const engine::Rect wide{0, 0, 200, 100};
  const Vec2 dir = Utils::RotationDir(45);
  // Here x is scaled by height over width, 100 / 200, before the direction is brought back to
  // length one: 0.354 / 0.791 = 0.447.
  const Vec2 fixed = Utils::CompensateAspectRatio(wide, dir);
  EXPECT_NEAR(fixed.x, 0.4472f, 1e-4f);  // (0.354, 0.707) normalised
  EXPECT_NEAR(fixed.y, 0.8944f, 1e-4f);

  engine::Image* img = MakeImage({200, 100});
  auto* g = img->object().Add<UIGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  g->m_angle = 45;
  EXPECT_EQ(Mesh(img)[0].color, (Rgba8{127, 0, 127, 255}));  // ignored: top left at 0.5
  // With the ratio respected, the direction is the one computed above. Red becomes 0.276 * 255 =
  // 70.5, cut to 70, and blue 0.724 * 255 = 184.5, cut to 184.
  g->m_ignoreRatio = false;
  img->MarkForRebuild();
  // Top left: t = 0.894 * -0.5 + 0.447 * 0.5 + 0.5 = 0.276.
  EXPECT_EQ(Mesh(img)[0].color, (Rgba8{70, 0, 184, 255}));
}

TEST_F(UIGradientTest, TextGradientGivesEveryCharacterTheWholeGradient) {
  engine::Text* text = engine::CreateText(scene, "txt", &canvas->object(), "abc", 40);
  auto* g = text->object().Add<UITextGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  const engine::UiVertexList& v = Mesh(text);
  // Three characters of four vertices each. The quad index times four gives a character's first
  // vertex.
  ASSERT_EQ(v.size(), 12u);
  for (size_t quad = 0; quad < 3; ++quad) {
    EXPECT_EQ(v[quad * 4 + 0].color, kRed32) << "quad " << quad;
    EXPECT_EQ(v[quad * 4 + 1].color, kRed32) << "quad " << quad;
    EXPECT_EQ(v[quad * 4 + 2].color, kBlue32) << "quad " << quad;
    EXPECT_EQ(v[quad * 4 + 3].color, kBlue32) << "quad " << quad;
  }
}

TEST_F(UIGradientTest, TextEffectsCycleTheCornersWhateverTheVertexCount) {
  UITextCornersGradient corners;
  corners.m_topLeftColor = kRed;
  corners.m_topRightColor = {0, 1, 0, 1};
  corners.m_bottomRightColor = kBlue;
  corners.m_bottomLeftColor = {1, 1, 0, 1};
  const Rgba8 expected[] = {kRed32, {0, 255, 0, 255}, kBlue32, {255, 255, 0, 255}};
  // Six is no multiple of four on purpose: the unfinished second quad still starts again at the
  // top left, so vertex 4 is red and vertex 5 green.
  engine::UiVertexList v(6);
  corners.RewriteVertices(v);
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].color, expected[i % 4]) << i;

  UITextGradient two;
  two.m_color1 = kRed;
  two.m_color2 = kBlue;
  // Seven vertices end on a bottom right corner: 6 % 4 is 2, so the last one is blue.
  engine::UiVertexList w(7);
  two.RewriteVertices(w);
  for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(w[i].color, i % 4 < 2 ? kRed32 : kBlue32) << i;
}

TEST_F(UIGradientTest, CornersGradientGivesEachCornerItsColourAndBlendsTheInside) {
  engine::Image* img = MakeImage({80, 40}, {1, 1, 1, 0.5f});
  auto* g = img->object().Add<UICornersGradient>();
  g->m_topLeftColor = kRed;
  g->m_topRightColor = {0, 1, 0, 1};
  g->m_bottomRightColor = kBlue;
  g->m_bottomLeftColor = {0, 0, 0, 1};
  const engine::UiVertexList& v = Mesh(img);
  EXPECT_EQ(v[0].color, (Rgba8{255, 0, 0, 127}));  // times the image's own alpha
  EXPECT_EQ(v[1].color, (Rgba8{0, 255, 0, 127}));
  EXPECT_EQ(v[2].color, (Rgba8{0, 0, 255, 127}));
  EXPECT_EQ(v[3].color, (Rgba8{0, 0, 0, 127}));
  // A point a quarter in from the left, halfway up.
  const Utils::Matrix2x3 m = Utils::LocalPositionMatrix({0, 0, 80, 40}, {1, 0});
  // The direction (1, 0) means no turn, so the point is just divided by the size: 20 / 80 = 0.25
  // and 20 / 40 = 0.5.
  const Vec2 st = m * Vec2(20, 20);
  EXPECT_FLOAT_EQ(st.x, 0.25f);
  EXPECT_FLOAT_EQ(st.y, 0.5f);
  // The corners go in bottom row first, left before right, unlike the vertex order. At (0.25, 0.5)
  // each left corner weighs 0.75 * 0.5 = 0.375 and each right corner 0.25 * 0.5 = 0.125.
  const Color mid = Utils::Bilerp(g->m_bottomLeftColor, g->m_bottomRightColor, g->m_topLeftColor,
                                  g->m_topRightColor, st);
  EXPECT_FLOAT_EQ(mid.r, 0.375f);
  EXPECT_FLOAT_EQ(mid.g, 0.125f);
  EXPECT_FLOAT_EQ(mid.b, 0.125f);
}

// The width is zero, so there is no span to place a vertex in. The grey must come back as 127 in
// all three channels; multiplying by red would have cleared green and blue.
TEST_F(UIGradientTest, AWidgetWithoutAreaIsLeftAlone) {
  engine::Image* img = MakeImage({0, 40}, {0.5f, 0.5f, 0.5f, 1});
  auto* g = img->object().Add<UIGradient>();
  g->m_color1 = kRed;
  for (const engine::UiVertex& v : Mesh(img)) EXPECT_EQ(v.color, (Rgba8{127, 127, 127, 255}));
}

TEST(UIGradientUtilsTest, Arithmetic) {
  // Equal ends would mean dividing by zero; the answer is defined as 0.
  EXPECT_EQ(Utils::InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(Utils::InverseLerp(2, 4, 5), 1.5f);  // not clamped
  // The unit corners follow the mesh's order: index 0 is the top left, index 2 the bottom right.
  EXPECT_EQ(Utils::VerticePositions()[0], Vec2(0, 1));
  EXPECT_EQ(Utils::VerticePositions()[2], Vec2(1, 0));

  // The minus sign of the product's first row.
  const Utils::Matrix2x3 m(1, 2, 3, 4, 5, 6);
  // The second column is subtracted in the first row and added in the second, which makes (-187,
  // 546).
  EXPECT_EQ(m * Vec2(10, 100), Vec2(10 - 200 + 3, 40 + 500 + 6));
  // Turned by 90 degrees, the centre stays and the right edge's middle goes to the top.
  const Utils::Matrix2x3 turn = Utils::LocalPositionMatrix({-50, -50, 100, 100}, {0, 1});
  EXPECT_NEAR((turn * Vec2(0, 0)).x, 0.5f, 1e-6f);
  EXPECT_NEAR((turn * Vec2(50, 0)).y, 1.0f, 1e-6f);

  engine::UiVertex a, b, c;
  a.position = {0, 0, 0};
  b.position = {10, 20, 0};
  a.color = {0, 100, 200, 255};
  b.color = {100, 200, 250, 255};
  a.tangent = {1, 0, 0, -1};
  b.tangent = {0, 1, 0, -1};
  b.uv1 = {1, 1};
  // uv2 and uv3 are preset on the target because Lerp must not write them; the checks below expect
  // them back untouched.
  c.uv2 = {7, 7};
  c.uv3 = {8, 8};
  Utils::Lerp(a, b, 0.5f, c);
  EXPECT_EQ(c.position, engine::Vec3(5, 10, 0));
  EXPECT_EQ(c.color, (Rgba8{50, 150, 225, 255}));
  // Only x and y show a blend here: w comes out as 0, although both inputs carry -1.
  EXPECT_EQ(c.tangent, engine::Vec4(0.5f, 0.5f, 0, 0));
  EXPECT_EQ(c.uv1, Vec2(0.5f, 0.5f));
  EXPECT_EQ(c.uv2, Vec2(7, 7));
  EXPECT_EQ(c.uv3, Vec2(8, 8));
  Utils::Lerp(a, b, 2.0f, c);  // beyond b, colour bytes saturate
  // The factor is not clamped to 1: 0 + 2 * 10 = 20. For the colours, 100 + 2 * 100 = 300 stops at
  // 255, while red reaches just 200.
  EXPECT_EQ(c.position, engine::Vec3(20, 40, 0));
  EXPECT_EQ(c.color, (Rgba8{200, 255, 255, 255}));
}

}  // namespace
}  // namespace game
