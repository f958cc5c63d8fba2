// The window as a player uses it: away (minimised or behind another window) the game stops
// and goes on where it was; on a machine too slow to draw every step it runs several steps for
// one drawn frame and keeps real speed. Window events are pushed into SDL's queue, as the
// window system would deliver them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/render/GlFixture.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class WindowAwayGlTest : public testing::GlTest {
 protected:
  bool Frame() {
    bool ran = runner->Frame(scene);
    runner->Show(scene);
    return ran;
  }
  void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(runner->window());
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  Scene scene;
};

TEST_F(WindowAwayGlTest, AwayNothingRunsAndTheSoundIsHeldThenAllGoesOnWhereItWas) {
  runner->SetFixedStep(kStep);
  runner->SetPauseWhenAway(true);
  runner->Begin(scene);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame());
  AudioSystem& audio = scene.System<AudioSystem>();
  struct Case {
    const char* what;
    Uint8 away, back;
  } cases[] = {
      {"the focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long frames = runner->framesRun();
    const double time = scene.time().time;
    PushWindowEvent(c.away);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Frame());  // the loop goes on, waiting
      EXPECT_TRUE(runner->paused());
      EXPECT_TRUE(audio.outputHeld());
    }
    EXPECT_EQ(runner->framesRun(), frames);
    EXPECT_EQ(scene.time().time, time);
    // Back: one step, as if no time had gone by, and the sound goes on.
    PushWindowEvent(c.back);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(runner->paused());
    EXPECT_FALSE(audio.outputHeld());
    EXPECT_EQ(runner->framesRun(), frames + 1);
    EXPECT_NEAR(scene.time().time, time + kStep, 1e-6);
  }
}

TEST_F(WindowAwayGlTest, WithoutThePauseSwitchedOnTheGameRunsOnAway) {
  // Scripts and screenshots share the display with other windows and count their frames.
  runner->SetFixedStep(kStep);
  runner->Begin(scene);
  ASSERT_TRUE(Frame());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(runner->paused());
  EXPECT_EQ(runner->framesRun(), 2);
}

TEST_F(WindowAwayGlTest, ASlowDrawingRunsSeveralStepsAFrameEachTheFixedOne) {
  runner->SetFixedStep(kStep);
  runner->SetCatchUp(4);
  long drawn = 0;
  // Every drawn frame takes 50 ms, three steps' worth.
  runner->SetAfterFrame([&](long) {
    ++drawn;
    SDL_Delay(50);
  });
  EXPECT_EQ(runner->Run(scene, 30), 30);
  // Catching up, yet no step longer than the fixed one and not one frame more than asked.
  EXPECT_LE(drawn, 15);
  EXPECT_GE(drawn, 30 / 4);
  EXPECT_EQ(scene.time().frameCount, 30);
  EXPECT_NEAR(scene.time().time, 30 * kStep, 1e-4);
}

}  // namespace
}  // namespace engine
