/*
 * Tests how pointer presses become button clicks, tints and consumed input. MakeButton puts a
 * button of known size on a canvas and ties its click signal to a counter in the test; a Frame
 * then lays it out before the first press. Points are in canvas units from the centre. The Press,
 * MoveTo and Release helpers take them as they are, while events queued by hand go through Screen
 * first and reach the button at the next Frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class ButtonTest : public UiFixture {
 protected:
  // A 200 x 100 button at the canvas centre that counts its clicks.
  Button* MakeButton(Canvas* on, const char* name, int* clicks) {
    Button* b = CreateButton(scene, name, &on->object(), name);
    b->object().Find<UiRect>()->SetExtraSize({200, 100});
    // The handler holds the bare pointer, so the counter must outlive every click the button can
    // still get.
    b->onClick.Connect([clicks] { ++*clicks; });
    return b;
  }
};

struct ClickCase {
  const char* what;
  Vec2 press, release;
  int clicks;
};

// The button reaches 100 units to each side of the centre and 50 up and down, so (50, 20) and
// (-90, -40) are on it and (300, 0) is not. Both ends must be on the button, but not at one point.
TEST_F(ButtonTest, AClickIsAPressAndAReleaseInside) {
  int clicks = 0;
  MakeButton(canvas, "btn", &clicks);
  Frame();
  const Vec2 inside{50, 20}, alsoInside{-90, -40}, outside{300, 0};
  for (ClickCase c : {ClickCase{"press and release inside", inside, alsoInside, 1},
                      ClickCase{"press inside, release outside", inside, outside, 0},
                      ClickCase{"press outside, release inside", outside, inside, 0}}) {
    clicks = 0;
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

// Events of one step are taken in order: the press is where the finger landed, not where the
// step's last move left it.
TEST_F(ButtonTest, APressAndItsMovesInOneStepLandWhereTheFingerCameDown) {
  int clicks = 0;
  MakeButton(canvas, "btn", &clicks);
  Frame();
  const Vec2 inside{50, 20}, outside{300, 0};
  struct Case {
    const char* what;
    Vec2 landed;
    std::vector<Vec2> moves;  // after the press, in its step
    Vec2 release;
    bool releaseInStep;
    int clicks;
  };
  for (const Case& c : {
           Case{"landed inside, moved out in the step, back for the release",
                inside,
                {outside},
                inside,
                false,
                1},
           Case{"landed outside, moved in within the step", outside, {inside}, inside, false, 0},
           Case{"a whole tap inside one step", inside, {}, inside, true, 1},
           Case{"landed inside, out and released outside in one step",
                inside,
                {outside},
                outside,
                true,
                0},
       }) {
    clicks = 0;
    Vec2 landed = c.landed;
    input().QueuePointerDown(Screen(landed));
    for (Vec2 m : c.moves) input().QueuePointerMove(Screen(m));
    if (c.releaseInStep) {
      input().QueuePointerUp(Screen(c.release));
      Frame();
    } else {
      Frame();
      // The press position stays at the landing point although the moves of the same step have
      // already been taken: landed at (50, 20) and moved to (300, 0), it still gives (50, 20) in
      // screen terms.
      EXPECT_EQ(input().pressPosition(), Screen(landed)) << c.what;
      Release(c.release);
    }
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(ButtonTest, LeavingAndComingBackBeforeTheReleaseStillClicks) {
  int clicks = 0;
  MakeButton(canvas, "btn", &clicks);
  Frame();
  Press({0, 0});
  MoveTo({400, 0});
  MoveTo({10, 0});
  Release({10, 0});
  EXPECT_EQ(clicks, 1);
}

// A press that never saw its release, and then a press elsewhere: only the second clicks.
TEST_F(ButtonTest, APressWhoseReleaseWasLostNeverClicks) {
  int left = 0, right = 0;
  // At offsets of -200 and 200 the buttons cover x from -300 to -100 and from 100 to 300, so each
  // press can hit one button only.
  MakeButton(canvas, "left", &left)->object().Find<UiRect>()->SetOffset({-200, 0});
  MakeButton(canvas, "right", &right)->object().Find<UiRect>()->SetOffset({200, 0});
  Frame();
  Press({-200, 0});
  // A second press with no release in between replaces the first, so the release at (200, 0)
  // belongs to the right button alone.
  Press({200, 0});
  Release({200, 0});
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
}

TEST_F(ButtonTest, HeldButtonShowsThePressedTint) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "btn", &clicks);
  UiDrawable* g = b->targetGraphic.Get();
  Frame();
  EXPECT_EQ(g->tint(), b->normalColor);
  Press({0, 0});
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(g->tint(), b->pressedColor);
  // A release off the button ends the pressed state too, but without a click; the count checked at
  // the end covers this release as well.
  Release({500, 500});
  EXPECT_EQ(g->tint(), b->normalColor);
  b->SetInteractable(false);
  EXPECT_EQ(g->tint(), b->disabledColor);
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, APressTheUiTakesIsConsumedAndOthersGoOnToTheColliders) {
  int clicks = 0;
  MakeButton(canvas, "btn", &clicks);
  Frame();
  Press({0, 0});
  EXPECT_TRUE(input().pointerConsumed());
  Release({0, 0});
  Frame();
  Press({0, 400});  // empty canvas
  EXPECT_FALSE(input().pointerConsumed());
  Release({0, 400});
}

// Counts its updates, to show that the objects of a hidden screen keep running.
class Ticker : public Cloneable<Ticker> {
 public:
  int updates = 0;
  void OnFrame() override { ++updates; }
};

TEST_F(ButtonTest, ADisabledCanvasTakesNoPointerAndKeepsRunning) {
  int topClicks = 0, bottomClicks = 0;
  Canvas* top = CreateCanvas(scene, "Top", nullptr, 10);
  Button* topButton = MakeButton(top, "top", &topClicks);
  Ticker* ticker = topButton->object().Add<Ticker>();
  Frame();

  top->SetEnabled(false);
  Frame();
  // Read after a frame with the canvas already disabled, so later updates happened while it was
  // hidden. The frames that raise the count are those run by Press and Release.
  int before = ticker->updates;
  Press({0, 0});
  EXPECT_FALSE(input().pointerConsumed());
  Release({0, 0});
  EXPECT_EQ(topClicks, 0);
  EXPECT_GT(ticker->updates, before);
  EXPECT_TRUE(topButton->object().activeInTree());
  EXPECT_TRUE(ui().drawList().batches.empty());

  // Below it, a shown canvas now gets the press.
  MakeButton(canvas, "bottom", &bottomClicks);
  Frame();
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(bottomClicks, 1);
}

TEST_F(ButtonTest, TheTopMostShownCanvasWins) {
  int lowClicks = 0, highClicks = 0;
  Canvas* high = CreateCanvas(scene, "High", nullptr, 5);
  MakeButton(canvas, "low", &lowClicks);
  MakeButton(high, "high", &highClicks);
  Frame();
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);

  // The order changes on a live canvas with no Frame called here, and the very next press must
  // already follow it.
  high->sortOrder = -1;
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 1);
}

TEST_F(ButtonTest, HidingTheCanvasBetweenPressAndReleaseCancelsTheClick) {
  int clicks = 0;
  MakeButton(canvas, "btn", &clicks);
  Frame();
  Press({0, 0});
  canvas->SetEnabled(false);
  Release({0, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ATextOnTheButtonPassesItsPressToTheButton) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "btn", &clicks);
  Text* label = b->object().FindChild("Text")->Find<Text>();
  label->takesPointer = true;
  Frame();
  // The raycast stops at the label, which lies over the button and now takes the pointer. The
  // click below still counts because the press goes up from the label to its parent, the button.
  EXPECT_EQ(&ui().Raycast(Screen({0, 0})).drawable->object(), &label->object());
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonCopiedFromATemplateTintsAndClicksItsOwnCopy) {
  int clicks = 0;
  SceneObject* tpl = scene.CreateTemplate("entry");
  tpl->Add<UiRect>()->SetExtraSize({200, 100});
  Image* tplImage = tpl->Add<Image>();
  Button* tplButton = tpl->Add<Button>();
  // The template's button points at the template's own image. Instantiate has to redirect that
  // link to the image in the copy, or pressing the copy would tint the template.
  tplButton->targetGraphic.Reset(tplImage);
  SceneObject* copy = scene.Instantiate(*tpl, &canvas->object());
  Button* b = copy->Find<Button>();
  b->onClick.Connect([&] { ++clicks; });
  Frame();
  Press({0, 0});
  EXPECT_EQ(b->targetGraphic.Get(), copy->Find<Image>());
  EXPECT_EQ(copy->Find<Image>()->tint(), b->pressedColor);
  EXPECT_EQ(tplImage->tint(), Color::White());
  Release({0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
