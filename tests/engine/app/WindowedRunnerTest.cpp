// The window's own mouse against a scripted pointer. The mouse events are pushed into SDL's
// queue, as the window system would deliver them, while a button is tapped through Input.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render/GlFixture.h"

namespace engine {
namespace {

class WindowedRunnerGlTest : public testing::GlTest {
 protected:
  // A button of `size` canvas units at the canvas centre that counts its clicks; then the
  // first frames, which take whatever the window system sent on opening.
  void SetUpButton(Vec2 size) {
    canvas = CreateCanvas(scene, "Canvas");
    Button* b = CreateButton(scene, "btn", &canvas->object(), "btn");
    b->object().Find<UiRect>()->SetExtraSize(size);
    b->onClick.Connect([this] { ++clicks; });
    runner->Begin(scene);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame());
  }
  bool Frame() {
    bool ran = runner->Frame(scene);
    runner->Show(scene);
    return ran;
  }
  // A mouse event at a point of the window, in window points.
  // `which` is the mouse: SDL_TOUCH_MOUSEID for the ones SDL makes from a touch.
  void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    Uint32 id = SDL_GetWindowID(runner->window());
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, SDL_GetTicks(), id, which, 0, x, y, 0, 0};
    } else {
      Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button = {type, SDL_GetTicks(), id, which, SDL_BUTTON_LEFT, state, 1, 0, x, y};
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A touch at (x, y), 0..1 across the window from its top left corner.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger = {type, SDL_GetTicks(), 1, finger, x, y, 0, 0, 1, SDL_GetWindowID(runner->window())};
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  SDL_Point WindowCentre() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(runner->window(), &w, &h);
    return {w / 2, h / 2};
  }

  Scene scene;
  Canvas* canvas = nullptr;
  int clicks = 0;
};

TEST_F(WindowedRunnerGlTest, AScriptedTapLandsWhileTheRealMouseMovesAndClicksElsewhere) {
  runner->SetScriptedPointer(true);
  SetUpButton({200, 100});
  Input& input = scene.System<Input>();
  const Vec2 target = canvas->CanvasToScreen({0, 0});
  // The mouse in the window's corner, far off the button, all through the tap.
  input.QueuePointerDown(target);
  PushMouse(SDL_MOUSEMOTION, 2, 2);
  PushMouse(SDL_MOUSEBUTTONDOWN, 2, 2);
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_EQ(input.touchPosition(), target);
  input.QueuePointerUp(target);
  PushMouse(SDL_MOUSEMOTION, 3, 3);
  PushMouse(SDL_MOUSEBUTTONUP, 3, 3);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(input.pointerHeld());

  // Closing the window still ends the run.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(Frame());
}

TEST_F(WindowedRunnerGlTest, WithoutAScriptTheMousePlays) {
  // The button fills the window, so the display's own pointer (other windows come and go on
  // it) lands on it too.
  SetUpButton({4000, 4000});
  Input& input = scene.System<Input>();
  const SDL_Point c = WindowCentre();
  PushMouse(SDL_MOUSEMOTION, c.x, c.y);
  PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_TRUE(input.pointerHeld());
  PushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowedRunnerGlTest, TheFirstFingerDownIsThePointer) {
  SetUpButton({200, 100});
  Input& input = scene.System<Input>();
  const Vec2 centre = canvas->CanvasToScreen({0, 0});
  const ScreenInfo& screen = Graphics::Screen();
  // The button's centre as a touch sees it: 0..1 across the window, y down.
  float fx = (centre.x + screen.viewport.x) / screen.drawableWidth;
  float fy = 1.0f - (centre.y + screen.viewport.y) / screen.drawableHeight;
  PushFinger(SDL_FINGERDOWN, 7, fx, fy);
  // What SDL makes of the same touch for mouse programs, and a second finger elsewhere: both
  // are left alone.
  PushMouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
  PushFinger(SDL_FINGERDOWN, 8, 0.01f, 0.01f);
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_NEAR(input.touchPosition().x, centre.x, 1.0f);
  EXPECT_NEAR(input.touchPosition().y, centre.y, 1.0f);
  PushFinger(SDL_FINGERMOTION, 8, 0.02f, 0.02f);
  PushFinger(SDL_FINGERUP, 8, 0.02f, 0.02f);
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(input.pointerHeld()) << "the other finger's lift is not this one's";
  PushFinger(SDL_FINGERUP, 7, fx, fy);
  PushMouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID);
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
