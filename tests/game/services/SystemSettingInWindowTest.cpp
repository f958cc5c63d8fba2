// The device's start-up settings in a real window: full screen is honoured, and the game's
// portrait viewport fills the display's height or width keeping its aspect. Skipped without a
// display.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "game/services/ApplicationSetting.h"
#include "game/services/SystemSetting.h"

namespace game::testing {
namespace {

bool CanOpenWindows() {
#if defined(__SANITIZE_ADDRESS__)
  return false;  // Mesa leaks from a library it unloads, out of the leak checker's reach
#else
  return std::getenv("DISPLAY") != nullptr;
#endif
}

TEST(SystemSettingInWindowTest, TheDeviceSettingGoesFullScreenKeepingThePortraitAspect) {
  if (!CanOpenWindows()) GTEST_SKIP() << "no display";
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("settings");
  o->Add<ApplicationSetting>();
  o->Add<SystemSetting>();
  engine::WindowedRunner runner;
  ASSERT_TRUE(runner.Open("settings test", 360, 640)) << runner.error();
  runner.Run(scene, 3);

  SDL_Window* window = runner.window();
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_EQ(scene.application().targetFrameRate, 60);
  // The whole display, with the game's 9:16 viewport letterboxed inside it.
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  const engine::Application& app = scene.application();
  EXPECT_LE(app.screenWidth, display.w);
  EXPECT_LE(app.screenHeight, display.h);
  EXPECT_TRUE(app.screenWidth == display.w || app.screenHeight == display.h);
  EXPECT_NEAR(static_cast<float>(app.screenWidth) / app.screenHeight, 1080.0f / 1920.0f, 0.01f);
}

}  // namespace
}  // namespace game::testing
