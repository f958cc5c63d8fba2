/*
 * Checks the vertices, indices and batches that the UI system builds for drawing: what shares a
 * batch, the order of the canvases and the pixel positions. The longest test guards the reuse
 * between frames: after each change it compares the list the system kept with one that
 * BuiltFromNothing makes from the same canvases with a new builder. The system's list follows a
 * change at the next Frame, so each check comes after one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/internal/UiDraw.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, ButtonsTextsAndIconsShareOneBatch) {
  // The last argument is the border that has the sprite drawn as nine quads; the star below has
  // none and takes one.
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
    b->object().Find<UiRect>()->SetOffset({0, i * 110.0f - 500});
    CreateImage(scene, "star", &b->object(), Color::Hex(0xffd700), star);
  }
  Frame();
  // The counter runs on from frame to frame, so only the difference counts. Reading it after a
  // first frame keeps one-time work out of the measure.
  long before = Graphics::Device().stats().drawCalls;
  Frame();
  EXPECT_EQ(Graphics::Device().stats().drawCalls - before, 1) << "one draw call a frame";
  const UiDrawList& list = ui().drawList();
  EXPECT_EQ(list.batches.size(), 1u);
  // Per button: 9 quads of the sliced background, one a digit, one star.
  size_t quads = list.indices.size() / 6;
  // Labels 1 to 9 have one digit and 10 has two, which makes 11; with 90 background quads and 10
  // stars that is 111.
  EXPECT_EQ(quads, 9u * 10 + 11 + 10);
}

TEST_F(DrawListTest, CanvasesDrawInSortOrderAndHiddenOnesNotAtAll) {
  Canvas* front = CreateCanvas(scene, "front", nullptr, 3);
  Canvas* hidden = CreateCanvas(scene, "hidden", nullptr, 9);
  // The front image is created first but must come second in the list: the canvas order decides,
  // not the order of creation.
  CreateImage(scene, "front", &front->object(), Color::Hex(0xff0000));
  CreateImage(scene, "back", &canvas->object(), Color::Hex(0x00ff00));
  CreateImage(scene, "hidden", &hidden->object(), Color::Hex(0x0000ff));
  hidden->SetEnabled(false);
  Frame();
  const UiDrawList& list = ui().drawList();
  // Two images of four vertices each, so the hidden canvas added none. It is an ASSERT because the
  // lines below index up to 4.
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(list.vertices[4].color, (Rgba8{255, 0, 0, 255}));
}

TEST_F(DrawListTest, VerticesArriveInScreenPixelsAtAnyWindowSize) {
  SetWindow(1440, 2560);
  Image* img = CreateImage(scene, "img", &canvas->object());
  // Anchor and pivot are both the bottom left corner, so the rect runs from (10, 20) to (110, 70)
  // in canvas units. A 1440 x 2560 window doubles the 720 x 1280 reference, which gives (20, 40)
  // and (220, 140).
  img->uiRect()->Place({0, 0}, {0, 0}, {100, 50}, {10, 20});
  Frame();
  const UiDrawList& list = ui().drawList();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[3].position, Vec3(20, 40, 0));    // bottom left, times two
  EXPECT_EQ(list.vertices[1].position, Vec3(220, 140, 0));  // top right
}

// The list as a builder that has never drawn makes it from the canvases as they are now.
UiDrawList BuiltFromNothing(UiSystem& ui) {
  // Whatever could remember an earlier frame is local here, the kinds, the frames and the builder
  // itself, so nothing can be reused.
  ComponentKinds kinds;
  std::vector<CanvasFrame> frames;
  for (Canvas* c : ui.ShownRootCanvases()) {
    frames.emplace_back();
    PrepareCanvas(*c, kinds, frames.back());
  }
  UiDrawList out;
  UiDrawBuilder().Build(frames, false, out);
  return out;
}

// A failed ASSERT leaves only this function, so the caller goes on to its next step; the step name
// in each message tells which change broke the list.
void ExpectSameList(const UiDrawList& kept, const UiDrawList& fresh, const std::string& step) {
  ASSERT_EQ(kept.vertices.size(), fresh.vertices.size()) << step;
  // Compares raw bytes, so values must match to the bit and not just within a tolerance. The size
  // check above keeps the comparison inside both arrays.
  EXPECT_EQ(std::memcmp(kept.vertices.data(), fresh.vertices.data(),
                        kept.vertices.size() * sizeof(StreamVertex)),
            0)
      << step;
  EXPECT_EQ(kept.indices, fresh.indices) << step;
  ASSERT_EQ(kept.batches.size(), fresh.batches.size()) << step;
  for (size_t i = 0; i < kept.batches.size(); ++i) {
    const UiDrawBatch &a = kept.batches[i], &b = fresh.batches[i];
    EXPECT_EQ(a.texture, b.texture) << step << ", batch " << i;
    EXPECT_EQ(a.firstVertex, b.firstVertex) << step << ", batch " << i;
    EXPECT_EQ(a.vertexCount, b.vertexCount) << step << ", batch " << i;
    EXPECT_EQ(a.firstIndex, b.firstIndex) << step << ", batch " << i;
    EXPECT_EQ(a.indexCount, b.indexCount) << step << ", batch " << i;
    EXPECT_EQ(a.clip, b.clip) << step << ", batch " << i;
  }
}

// Frames keep what did not change and remake the rest; after every kind of change the list is
// the one made from nothing.
TEST_F(DrawListTest, AKeptListIsTheOneMadeFromNothingAfterEveryChange) {
  Canvas* front = CreateCanvas(scene, "front", nullptr, 2);
  Image* back = CreateImage(scene, "back", &canvas->object(), Color::Hex(0x204060));
  back->uiRect()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
  Text* label = CreateText(scene, "label", &canvas->object(), "12 / 40");
  Button* button = CreateButton(scene, "button", &front->object(), "OK");
  button->object().Find<UiRect>()->SetOffset({0, -300});
  ScrollView* list = CreateScrollView(scene, "list", &canvas->object());
  list->object().Find<UiRect>()->Place({0.5f, 0.5f}, {0, 200}, {400, 300});
  list->content->SetExtraSize({0, 1200});
  std::vector<Image*> rows;
  for (int i = 0; i < 12; ++i) {
    Image* row = CreateImage(scene, "row", &list->content->object(), Color::Hex(0x808080));
    row->uiRect()->Place({0.5f, 1.0f}, {0, -50.0f - 100.0f * i}, {380, 90});
    rows.push_back(row);
  }
  Image* added = nullptr;

  // The steps run in this order on one scene and their effects add up, so a step must not use what
  // an earlier one destroyed: rows[7] dangles once its row is gone. The lambdas hold the locals
  // above by reference, which is how the added image reaches the check at the end.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"nothing", [] {}},
      {"nothing again", [] {}},
      {"a moved image",
       [&] {
         back->transform().SetLocalPosition({40, 10, 0});
       }},
      {"a new text", [&] { label->SetText("13 / 40"); }},
      {"a tint", [&] { button->object().Find<Image>()->SetTint(Color::Hex(0xc0c0c0)); }},
      {"a colour", [&] { rows[3]->SetColor(Color::Hex(0xff0000)); }},
      {"a text's colour alone", [&] { label->SetColor(Color::Hex(0x80ff80)); }},
      {"the text's colour again", [&] { label->SetColor(Color::Hex(0xff8080)); }},
      {"and back", [&] { label->SetColor(Color::Hex(0x80ff80)); }},
      {"a colour and a tint at once",
       [&] {
         rows[2]->SetColor(Color::Hex(0x0000ff));
         rows[4]->SetTint(Color::Hex(0x808080));
       }},
      {"a see-through row", [&] { rows[1]->SetColor(Color(1, 1, 1, 0)); }},
      {"a turned image",
       [&] {
         back->transform().SetLocalEulerAngles({0, 0, 15});
       }},
      {"an offset alone",
       [&] {
         back->uiRect()->SetOffset({-30, 25});
       }},
      {"the canvases' order", [&] { front->sortOrder = -1; }},
      {"a reference resolution",
       [&] {
         front->referenceResolution = {1080, 1920};
       }},
      {"the mask off",
       [&] { list->object().FindChild("Viewport")->Find<RectMask>()->SetEnabled(false); }},
      {"the mask on",
       [&] { list->object().FindChild("Viewport")->Find<RectMask>()->SetEnabled(true); }},
      {"scrolled",
       [&] {
         list->content->SetOffset({list->content->offset().x, list->content->offset().y + (130)});
       }},
      {"a hidden row", [&] { rows[5]->object().SetActive(false); }},
      {"a disabled image", [&] { back->SetEnabled(false); }},
      {"a destroyed row", [&] { scene.Destroy(&rows[7]->object()); }},
      {"an added image",
       [&] { added = CreateImage(scene, "added", &front->object(), Color::Hex(0x00ff00)); }},
      {"a hidden canvas", [&] { front->SetEnabled(false); }},
      {"the canvas back", [&] { front->SetEnabled(true); }},
      {"another window", [&] { SetWindow(1440, 2560); }},
      {"nothing at the end", [] {}},
  };
  // Gives the system a list to keep before the first step, so that "nothing" already tests pure
  // reuse.
  Frame();
  for (const auto& [name, change] : steps) {
    change();
    Frame();
    ExpectSameList(ui().drawList(), BuiltFromNothing(ui()), name);
  }
  EXPECT_NE(added, nullptr);
}

}  // namespace
}  // namespace engine
