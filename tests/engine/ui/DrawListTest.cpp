#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, ButtonsTextsAndIconsShareOneBatch) {
  Sprite round = ui().CreateSprite(
      64, 64,
      [](ShapePainter& p) {
        p.FillRoundedRect({0, 0}, {64, 64}, 16, Color::White());
      },
      Vec4(20));
  Sprite star = ui().CreateSprite(48, 48, [](ShapePainter& p) {
    p.FillPolygon(ShapePainter::StarPoints({24, 24}, 22, 9, 5), Color::White());
  });
  for (int i = 0; i < 10; ++i) {
    Button* b = CreateButton(scene, "btn", &canvas->object(), std::to_string(i + 1), round);
    b->object().Find<UiRect>()->offset = {0, i * 110.0f - 500};
    CreateImage(scene, "star", &b->object(), Color::Hex(0xffd700), star);
  }
  Frame();
  long before = Graphics::Device().stats().drawCalls;
  Frame();
  EXPECT_EQ(Graphics::Device().stats().drawCalls - before, 1) << "one draw call a frame";
  const UiDrawList& list = ui().drawList();
  EXPECT_EQ(list.batches.size(), 1u);
  // Per button: 9 quads of the sliced background, one a digit, one star.
  size_t quads = list.indices.size() / 6;
  EXPECT_EQ(quads, 9u * 10 + 11 + 10);
}

TEST_F(DrawListTest, CanvasesDrawInSortOrderAndHiddenOnesNotAtAll) {
  Canvas* front = CreateCanvas(scene, "front", nullptr, 3);
  Canvas* hidden = CreateCanvas(scene, "hidden", nullptr, 9);
  CreateImage(scene, "front", &front->object(), Color::Hex(0xff0000));
  CreateImage(scene, "back", &canvas->object(), Color::Hex(0x00ff00));
  CreateImage(scene, "hidden", &hidden->object(), Color::Hex(0x0000ff));
  hidden->SetEnabled(false);
  Frame();
  const UiDrawList& list = ui().drawList();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(list.vertices[4].color, (Rgba8{255, 0, 0, 255}));
}

TEST_F(DrawListTest, VerticesArriveInScreenPixelsAtAnyWindowSize) {
  SetWindow(1440, 2560);
  Image* img = CreateImage(scene, "img", &canvas->object());
  img->uiRect()->Place({0, 0}, {0, 0}, {100, 50}, {10, 20});
  Frame();
  const UiDrawList& list = ui().drawList();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[3].position, Vec3(20, 40, 0));    // bottom left, times two
  EXPECT_EQ(list.vertices[1].position, Vec3(220, 140, 0));  // top right
}

}  // namespace
}  // namespace engine
