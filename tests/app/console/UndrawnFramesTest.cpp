// A window catching up on a slow machine runs some frames undrawn. The game must play them
// exactly as drawn ones, or a replay recorded there would not replay: the same attempt, with
// two frames in three undrawn, ends in the same state.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/console/Executor.h"
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"

namespace app::console {
namespace {

class CatchingUpDriver : public FrameDriver {
 public:
  explicit CatchingUpDriver(engine::Scene& scene) : scene_(scene) {}
  bool RunFrame() override {
    if (scene_.application().quitRequested()) return false;
    bool drawn = ++frames_ % 3 == 0;
    scene_.RunFrame(engine::HeadlessRunner::kFrameSeconds,
                    drawn ? engine::FrameDrawing::Drawn : engine::FrameDrawing::Undrawn);
    return true;
  }

 private:
  engine::Scene& scene_;
  long frames_ = 0;
};

Json Play(const std::string& text, bool catchingUp) {
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  scene.application().headless = true;
  HeadlessDriver headless(scene);
  CatchingUpDriver catching(scene);
  Executor executor(scene, catchingUp ? static_cast<FrameDriver&>(catching) : headless);
  ScriptParse parse = ParseScript(text, "level_05.txt");
  EXPECT_TRUE(parse.ok()) << parse.error;
  for (const Command& c : parse.script.commands) {
    EXPECT_TRUE(executor.Execute(c, "level_05.txt")) << executor.failure();
  }
  return executor.PeekState();
}

TEST(UndrawnFrames, AnAttemptPlaysTheSameWhicheverFramesAreDrawn) {
  std::ifstream in(FLIGHTLINE_ASSET_DIR "/hints/level_05.txt");
  ASSERT_TRUE(in) << "the stored stroke of level 5";
  std::stringstream text;
  text << in.rdbuf();
  Json drawn = Play(text.str(), false);
  Json catchingUp = Play(text.str(), true);
  EXPECT_EQ(drawn.dump(), catchingUp.dump());
  EXPECT_EQ(catchingUp["result"], "clear");
}

}  // namespace
}  // namespace app::console
