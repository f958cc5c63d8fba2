// A flick as the window system delivers it: the mouse goes down on the launcher and moves on
// within one step of the game, before the game has seen a single frame of the stroke. The
// press lands where the button went down (not where the step's last move left the mouse), the
// path records the frame's position, and the line drawn passes every point the mouse did.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Trail.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIManager.h"
#include "tests/engine/render/GlFixture.h"

namespace game {
namespace {

using engine::Vec3;

class FlickInWindowGlTest : public engine::testing::GlTest {
 protected:
  bool Frame() {
    bool ran = runner->Frame(scene);
    runner->Show(scene);
    return ran;
  }
  // A mouse event at a world point of the play plane, in the window's points.
  void PushMouse(Uint32 type, Vec3 world) {
    Vec3 s = engine::Camera::Primary(scene)->WorldToScreen(world);
    const engine::ScreenInfo& screen = engine::Graphics::Screen();
    int w = 1, h = 1;
    SDL_GetWindowSize(runner->window(), &w, &h);
    float px = static_cast<float>(w) / static_cast<float>(screen.drawableWidth);
    float py = static_cast<float>(h) / static_cast<float>(screen.drawableHeight);
    int x = static_cast<int>((s.x + screen.viewport.x) * px + 0.5f);
    int y = static_cast<int>((screen.drawableHeight - s.y - screen.viewport.y) * py + 0.5f);
    SDL_Event e{};
    e.type = type;
    Uint32 id = SDL_GetWindowID(runner->window());
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, SDL_GetTicks(), id, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
      Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button = {type, SDL_GetTicks(), id, 0, SDL_BUTTON_LEFT, state, 1, 0, x, y};
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Level 1 started as the start button does, its fade over.
  void StartLevelOne() {
    runner->Begin(scene);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame());
    game.dataManager->gameLevel = 0;
    game.play->StartGame();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window system sent so far
  }
  bool Cleared() {
    for (int i = 0; i < 600 && game.uiManager->currentMenuState != eMenuState::result; ++i) {
      if (!Frame()) return false;
    }
    return game.uiManager->currentMenuState == eMenuState::result && game.uiManager->clear &&
           game.uiManager->clear->activeFlag();
  }

  engine::Scene scene{1};
  GameScene game = BuildGameScene(scene);
};

// Level 1's stored clearing stroke (its hint): a point a frame after the press.
std::vector<Vec3> LevelOneStroke() {
  std::ifstream file(FLIGHTLINE_ASSET_DIR "/hints/level_00.txt");
  std::vector<Vec3> line;
  for (std::string text; std::getline(file, text);) {
    float x = 0, z = 0;
    if (std::sscanf(text.c_str(), "move %f %f", &x, &z) == 2) line.push_back({x, 0.5f, z});
  }
  return line;
}

TEST_F(FlickInWindowGlTest, AFlickLandingAndMovingWithinOneStepClearsLevelOne) {
  StartLevelOne();
  Player& player = *game.play->player;
  Vec3 launcher = player.object().transform.position();
  launcher.y = 0.5f;
  std::vector<Vec3> line = LevelOneStroke();
  ASSERT_GT(line.size(), 10u);

  // The button goes down on the launcher and the mouse is three points up the field before
  // the game's next step; then a move a step, and the lift.
  PushMouse(SDL_MOUSEBUTTONDOWN, launcher);
  for (size_t i = 0; i < 3; ++i) PushMouse(SDL_MOUSEMOTION, line[i]);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(player.tmpArrowPath) << "the press missed the launcher";
  // One point a frame, the step's last; the line drawn also passes the two before it.
  ASSERT_EQ(player.tmpArrowPath->GetPathPoints()->size(), 1u);
  EXPECT_NEAR(glm::distance((*player.tmpArrowPath->GetPathPoints())[0], line[2]), 0.0f, 0.05f);
  const auto* drawn = player.tmpArrowPath->object().Find<engine::Trail>();
  ASSERT_NE(drawn, nullptr);
  ASSERT_GE(drawn->positionCount(), 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(glm::distance(drawn->GetPosition(drawn->positionCount() - 3 + i), line[i]), 0.0f,
                0.05f)
        << "passed point " << i;
  }
  for (size_t i = 3; i < line.size(); ++i) {
    PushMouse(SDL_MOUSEMOTION, line[i]);
    ASSERT_TRUE(Frame());
  }
  PushMouse(SDL_MOUSEBUTTONUP, line.back());
  EXPECT_TRUE(Cleared());
}

}  // namespace
}  // namespace game
