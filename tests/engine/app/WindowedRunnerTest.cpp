// The window's own mouse against a scripted pointer. The mouse events are pushed into SDL's
// queue, as the window system would deliver them, while a button is tapped through Input.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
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
    b->object().Find<UiRect>()->extraSize = size;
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
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    Uint32 id = SDL_GetWindowID(runner->window());
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, SDL_GetTicks(), id, 0, 0, x, y, 0, 0};
    } else {
      Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button = {type, SDL_GetTicks(), id, 0, SDL_BUTTON_LEFT, state, 1, 0, x, y};
    }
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

}  // namespace
}  // namespace engine
