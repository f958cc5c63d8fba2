#pragma once
// The whole game scene, headless, on fresh in-memory progress, with an executor to carry out
// script text on it.
#include <gtest/gtest.h>

#include <string>

#include "app/console/Executor.h"
#include "engine/core/Scene.h"
#include "game/play/PlayState.h"
#include "game/scene/GameScene.h"

namespace app::console::testing {

class ConsoleTest : public ::testing::Test {
 protected:
  // The daily level offered is that of a day the shipped book holds, whatever the clock says.
  ConsoleTest() { game.play->dailyDate = game::CalendarDate{2027, 3, 14}; }

  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  HeadlessDriver driver{scene};
  Executor executor{scene, driver};

  // Carries out `text`; the failure ("" when every command ran).
  std::string Run(const std::string& text) {
    ScriptParse parse = ParseScript(text, "t.txt");
    EXPECT_TRUE(parse.ok()) << parse.error;
    for (const Command& c : parse.script.commands) {
      if (!executor.Execute(c, "t.txt")) return executor.failure();
    }
    return {};
  }
  Json State() { return executor.PeekState(); }
};

}  // namespace app::console::testing
