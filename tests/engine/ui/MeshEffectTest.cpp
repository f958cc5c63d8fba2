/*
 * Checks when a widget's mesh is rebuilt and what its effects are handed. A Recorder on the
 * widget's object adds one list to `seen` per call, so the length of `seen` counts rebuilds and
 * the entries show the vertices. The tests change a widget, run Frame() and then look at `seen` or
 * at the final draw list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Keeps a copy of what it was handed, then paints every vertex `paint` (if set).
class Recorder : public Cloneable<Recorder, MeshEffect> {
 public:
  std::vector<UiVertexList> seen;
  bool paints = false;
  Rgba8 paint;
  void RewriteVertices(UiVertexList& vertices) override {
    // Copied before the painting below, so an entry shows what earlier effects left and never this
    // one's own colour.
    seen.push_back(vertices);
    if (paints) {
      for (UiVertex& v : vertices) v.color = paint;
    }
  }
};

class MeshEffectTest : public UiFixture {};

// Quad n owns vertices 4n to 4n + 3, in the order top left, top right, bottom right, bottom left,
// with y up. Quad 2 reads vertices 8 to 11, so callers check the list's size first. The two strict
// comparisons also reject a quad without width or height.
void ExpectQuadOrder(const UiVertexList& v, size_t quad) {
  const Vec3 tl = v[quad * 4 + 0].position, tr = v[quad * 4 + 1].position,
             br = v[quad * 4 + 2].position, bl = v[quad * 4 + 3].position;
  EXPECT_EQ(tl.y, tr.y) << "quad " << quad;  // top edge
  EXPECT_EQ(bl.y, br.y) << "quad " << quad;  // bottom edge
  EXPECT_GT(tl.y, bl.y) << "quad " << quad;
  EXPECT_EQ(tl.x, bl.x) << "quad " << quad;  // left edge
  EXPECT_EQ(tr.x, br.x) << "quad " << quad;  // right edge
  EXPECT_LT(tl.x, tr.x) << "quad " << quad;
}

TEST_F(MeshEffectTest, AnEffectReceivesTheImageQuadInCornerOrder) {
  Image* img = CreateImage(scene, "img", &canvas->object());
  img->uiRect()->Place({0.5f, 0.5f}, {0, 0}, {80, 40});
  auto* rec = img->object().Add<Recorder>();
  Frame();
  ASSERT_EQ(rec->seen.size(), 1u);
  const UiVertexList& v = rec->seen[0];
  ASSERT_EQ(v.size(), 4u);
  // Own rect space: the pivot is the bottom-left corner.
  EXPECT_EQ(v[0].position, Vec3(0, 40, 0));
  EXPECT_EQ(v[1].position, Vec3(80, 40, 0));
  EXPECT_EQ(v[2].position, Vec3(80, 0, 0));
  EXPECT_EQ(v[3].position, Vec3(0, 0, 0));
}

TEST_F(MeshEffectTest, EffectsRunInComponentOrderAndOnlyWhenEnabled) {
  Image* img = CreateImage(scene, "img", &canvas->object(), Color::Hex(0x808080));
  auto* first = img->object().Add<Recorder>();
  auto* second = img->object().Add<Recorder>();
  first->paints = true;
  first->paint = {255, 0, 0, 255};
  Frame();
  ASSERT_EQ(second->seen.size(), 1u);
  EXPECT_EQ(second->seen[0][0].color, (Rgba8{255, 0, 0, 255})) << "sees the first's work";
  EXPECT_EQ(ui().drawList().vertices[0].color, (Rgba8{255, 0, 0, 255}));

  first->SetEnabled(false);  // rebuilds without it
  Frame();
  ASSERT_EQ(second->seen.size(), 2u);
  EXPECT_EQ(first->seen.size(), 1u);
  // 0x80 is 128, the image's own grey. A rebuild starts from fresh vertices, so no red is left
  // over from the earlier pass.
  EXPECT_EQ(second->seen[1][0].color, (Rgba8{128, 128, 128, 255}));
}

TEST_F(MeshEffectTest, MarkingVerticesDirtyRebuildsBeforeTheNextDraw) {
  Image* img = CreateImage(scene, "img", &canvas->object());
  auto* rec = img->object().Add<Recorder>();
  Frame(3);
  EXPECT_EQ(rec->seen.size(), 1u) << "an unchanged widget keeps its mesh";
  img->MarkForRebuild();
  Frame();
  EXPECT_EQ(rec->seen.size(), 2u);
  img->uiRect()->SetExtraSize({10, 10});  // a new size rebuilds too
  Frame();
  EXPECT_EQ(rec->seen.size(), 3u);
  // The count stays at 3, so a new tint reaches no effect: an effect can't rely on being called
  // for it.
  img->SetTint({0.5f, 0.5f, 0.5f, 1});  // the tint does not
  Frame();
  EXPECT_EQ(rec->seen.size(), 3u);
}

TEST_F(MeshEffectTest, TheTextAbcGivesTwelveVerticesOneQuadACharacter) {
  Text* t = CreateText(scene, "txt", &canvas->object(), "abc", 40, TextAnchor::MiddleLeft);
  auto* rec = t->object().Add<Recorder>();
  Frame();
  ASSERT_EQ(rec->seen.size(), 1u);
  const UiVertexList& v = rec->seen[0];
  ASSERT_EQ(v.size(), 12u);
  for (size_t q = 0; q < 3; ++q) {
    ExpectQuadOrder(v, q);
    EXPECT_EQ(v[q * 4].uv1.x, 1.0f) << "glyphs are marked as distance fields";
  }
  // Characters run left to right, each quad with its own glyph.
  EXPECT_LT(v[0].position.x, v[4].position.x);
  EXPECT_LT(v[4].position.x, v[8].position.x);
  // Neighbouring characters differ here, so their quads must start at different places in the
  // glyph texture.
  EXPECT_NE(v[0].uv0, v[4].uv0);
}

}  // namespace
}  // namespace engine
