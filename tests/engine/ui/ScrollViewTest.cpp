#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// A 600-unit-tall viewport over 2000 units of content: the content's anchored y runs from 0
// (its top at the viewport's top) to 1400 (its bottom at the viewport's bottom).
class ScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    scroll = CreateScrollView(scene, "scroll_list", &canvas->object());
    scroll->object().Find<UiRect>()->SetExtraSize({500, 600});  // y -300..300
    scroll->content->SetExtraSize({0, 2000});
    Frame();
  }
  float y() const { return scroll->content->offset().y; }
  // Drags from `from` by `dy` in `steps` frames, then lets go.
  void Fling(Vec2 from, float dy, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + Vec2(0, dy * i / steps));
    Release(from + Vec2(0, dy));
  }
  // Runs until the content stops (at most ten seconds).
  int Settle() {
    for (int i = 0; i < 600; ++i) {
      float before = y();
      Frame();
      if (y() == before && scroll->velocity() == Vec2(0.0f)) return i;
    }
    return -1;
  }
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, AFlingCoastsOnAndComesToRestInsideItsEdges) {
  Press({0, -200});
  for (int i = 1; i <= 5; ++i) MoveTo({0, -200.0f + 60 * i});  // content up, fast
  EXPECT_NEAR(y(), 300.0f, 1e-3f) << "while held the content follows the pointer";
  Release({0, 100});
  Frame(10);
  EXPECT_GT(y(), 400.0f) << "inertia carries the content on after the release";
  ASSERT_GE(Settle(), 0);
  EXPECT_GE(y(), 0.0f);
  EXPECT_LE(y(), 1400.0f);
  EXPECT_EQ(scroll->velocity(), Vec2(0.0f));
}

struct EdgeCase {
  const char* what;
  float startY;  // where the content starts
  float dragBy;  // canvas units the pointer moves (up is positive)
  float restY;   // the edge it springs back to
};

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeStretchesLessAndSpringsBack) {
  for (EdgeCase c :
       {EdgeCase{"past the top", 0, -300, 0}, EdgeCase{"past the bottom", 1400, 300, 1400},
        EdgeCase{"flung past the bottom", 1200, 280, 1400}}) {
    scroll->content->SetOffset({scroll->content->offset().x, c.startY});
    scroll->StopCoasting();
    Frame();
    Fling({0, 0}, c.dragBy, 4);
    if (c.dragBy < 0) {
      EXPECT_GT(y(), c.startY + c.dragBy) << c.what << ": the pull stretches less than the drag";
    }
    ASSERT_GE(Settle(), 0) << c.what;
    EXPECT_NEAR(y(), c.restY, 1e-3f) << c.what;
  }
}

TEST_F(ScrollViewTest, ShortContentRestsAtTheTop) {
  scroll->content->SetExtraSize({0, 300});
  Fling({0, 0}, 200, 3);
  ASSERT_GE(Settle(), 0);
  EXPECT_NEAR(y(), 0.0f, 1e-3f);
}

// Content at rest is pulled back inside its edges by whatever moves them: its own size and
// place, the viewport's size, the content's scale, a hidden screen's scroll view alike.
TEST_F(ScrollViewTest, ContentAtRestFollowsEveryChangeOfItsEdges) {
  struct Case {
    const char* what;
    std::function<void()> change;
    float y;  // where it comes to rest
  };
  UiRect* view = scroll->object().Find<UiRect>();
  const Case cases[] = {
      {"scrolled past the bottom",
       [&] {
         scroll->content->SetOffset({0, 1700});
       },
       1400},
      {"a shorter content",
       [&] {
         scroll->content->SetExtraSize({0, 1000});
       },
       400},
      {"a taller viewport",
       [&] {
         view->SetExtraSize({500, 800});
       },
       200},
      {"a smaller content",
       [&] {
         scroll->content->transform().SetLocalScale({1, 0.5f, 1});
       },
       0},
      {"its scale back",
       [&] {
         scroll->content->transform().SetLocalScale({1, 1, 1});
       },
       0},
      {"the screen hidden", [&] { canvas->SetEnabled(false); }, 0},
      {"moved while hidden",
       [&] {
         scroll->content->SetOffset({0, -50});
       },
       0},
  };
  ASSERT_GE(Settle(), 0);
  for (const Case& c : cases) {
    c.change();
    ASSERT_GE(Settle(), 0) << c.what;
    EXPECT_NEAR(y(), c.y, 1e-2f) << c.what;
  }
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheEdges) {
  MoveTo({0, 0});          // the wheel goes to what is under the pointer
  input().QueueWheel(-2);  // towards the bottom of the content
  Frame();
  EXPECT_EQ(y(), 2 * scroll->wheelStep);
  input().QueueWheel(-100);
  Frame();
  EXPECT_EQ(y(), 1400.0f);
  input().QueueWheel(100);
  Frame();
  EXPECT_EQ(y(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->scrolledFraction(), 1.0f);
  scroll->ScrollToFraction(0.0f);
  EXPECT_FLOAT_EQ(y(), 1400.0f);
}

TEST_F(ScrollViewTest, DraggingFromAButtonInTheListScrollsAndDoesNotClick) {
  int clicks = 0;
  Button* entry = CreateButton(scene, "entry", &scroll->content->object(), "1");
  entry->object().Find<UiRect>()->Place({0.5f, 1}, {0.5f, 1}, {300, 150}, {0, -50});
  entry->onClick.Connect([&] { ++clicks; });
  Frame();
  // The entry spans canvas y 100..250.
  Fling({0, 200}, 150, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(y(), 100.0f);
  EXPECT_FALSE(entry->isPressed());
  Settle();
  // Back at the top, a still press on it is a click.
  scroll->content->SetOffset({scroll->content->offset().x, 0});
  Frame();
  Press({0, 200});
  Release({0, 200});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, HidingTheScreenMidDragEndsTheDrag) {
  Press({0, 0});
  MoveTo({0, 100});
  EXPECT_TRUE(scroll->dragging());
  canvas->SetEnabled(false);
  MoveTo({0, 200});
  EXPECT_FALSE(scroll->dragging());
  EXPECT_LT(y(), 150.0f) << "the hidden list no longer follows the finger (it only coasts)";
  Release({0, 200});
}

TEST_F(ScrollViewTest, TheViewportClipsItsContent) {
  for (int i = 0; i < 10; ++i) {
    Image* row = CreateImage(scene, "row", &scroll->content->object(), Color::Hex(0x3366ff));
    row->uiRect()->Place({0.5f, 1}, {0.5f, 1}, {400, 150}, {0, -200.0f * static_cast<float>(i)});
  }
  Frame();
  const UiDrawList& list = ui().drawList();
  ASSERT_FALSE(list.batches.empty());
  const UiDrawBatch& b = list.batches.back();
  ASSERT_TRUE(b.clip.has_value());
  EXPECT_EQ(*b.clip, (RectInt{110, 340, 500, 600}));
  // Rows 0..2 reach into the 600-unit viewport; the other seven are not drawn at all.
  EXPECT_EQ(b.indexCount, 3u * 6u);
}

}  // namespace
}  // namespace engine
