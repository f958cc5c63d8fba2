// Attempts recorded as replays, and the replays played in a fresh game: the same attempt, frame
// for frame, to the same final state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/console/Executor.h"
#include "app/console/Recorder.h"
#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"
#include "tests/support/TempDir.h"

namespace app::console {
namespace {

// The state of the attempt: all but the frame number (the recording began elsewhere), the
// sounds (counted since different moments) and the levels' stats (the recording may have made
// attempts before the one kept).
Json AttemptState(Json s) {
  s.erase("frame");
  s.erase("sounds");
  s.erase("levelStats");
  return s;
}

struct Recording {
  Json state;                  // at the end of the script
  std::filesystem::path file;  // the replay kept last
  Script replay;
};

// Plays `script` in a new game scene, headless, recording as the window does. Scenes are made
// one after another: the game's controllers are reached through process-wide handles.
Recording Record(const std::filesystem::path& dir, const std::string& script) {
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  HeadlessDriver driver(scene);
  Executor executor(scene, driver);
  Recorder recorder(scene, dir);
  executor.AddFrameObserver([&] { recorder.Observe(); });
  ScriptParse parse = ParseScript(script, "t.txt");
  EXPECT_TRUE(parse.ok()) << parse.error;
  EXPECT_EQ(executor.Run(parse.script), 0) << executor.failure();
  return {executor.PeekState(), recorder.lastFile(), recorder.lastReplay()};
}

// Plays `file` in a new game scene, headless; the state at its end.
Json Replay(const std::filesystem::path& file) {
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  HeadlessDriver driver(scene);
  Executor executor(scene, driver);
  ScriptParse parse = LoadScript(file.string());
  EXPECT_TRUE(parse.ok()) << parse.error;
  EXPECT_EQ(executor.Run(parse.script), 0) << executor.failure();
  return executor.PeekState();
}

TEST(RecorderTest, AnAttemptReplaysToTheSameFinalState) {
  struct Case {
    const char* name;
    const char* script;
    const char* result;
  };
  for (Case c : {
           // Menus first, a wait, a curved stroke released by hand: a clear.
           Case{"clear",
                "frames 40\ntap btn_level\nframes 45\ntap level_1/btn_select\n"
                "frames 50\nstroke 10,3 10.2,5 10.1,8 9.8,11 10,14 10,18\nwait-result",
                "clear"},
           // A fail, then the restart is the attempt kept: it swings past the target.
           {"restart",
            "start 0\nstroke 4,6\nwait-result\ntap btn_restart\nframes 75\n"
            "press 10.6 1.2\nmove 11 3\nmove 13 6\nmove 13 6\nmove 16 9\nrelease\n"
            "wait-result",
            "fail"},
           // Strokes so long that the budget ends the path at its second point; the finger
           // goes on and is lifted later, as the game ignores.
           {"budget",
            "start 0\nframes 3\npress launcher\nmove 10 500\nmove 10 -500\n"
            "move 10 500\nmove 10 20\nrelease\nwait-result",
            "fail"},
       }) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    Recording played = Record(dir.path(), c.script);
    ASSERT_EQ(played.state["result"], c.result);
    ASSERT_FALSE(played.file.empty());
    EXPECT_EQ(AttemptState(Replay(played.file)), AttemptState(played.state))
        << FormatScript(played.replay);
  }
}

TEST(RecorderTest, AReplayHoldsTheLevelTheWaitAndTheStrokeAndTheLast20AreKept) {
  testing_support::TempDir dir;
  Recording one = Record(dir.path(), "start 0\nframes 7\nstroke 10,4 10,8\nwait-result");
  const auto& c = one.replay.commands;
  ASSERT_EQ(c.size(), 7u) << FormatScript(one.replay);
  EXPECT_EQ(FormatCommand(c[0]), "start 0");
  EXPECT_EQ(FormatCommand(c[1]), "frames 7");
  EXPECT_EQ(c[2].kind, Command::Kind::Press);  // where the press landed: the launcher
  EXPECT_NEAR(c[2].point.x, 10.0f, 1e-4f);
  EXPECT_NEAR(c[2].point.y, 1.5f, 1e-4f);
  EXPECT_NEAR(c[3].point.y, 4.0f, 1e-4f);
  EXPECT_NEAR(c[4].point.y, 8.0f, 1e-4f);
  EXPECT_EQ(FormatCommand(c[5]), "release");
  EXPECT_EQ(FormatCommand(c[6]), "wait-result");
  EXPECT_EQ(one.file, dir.path() / "level_1" / "000001.txt");
  ScriptParse again = LoadScript(one.file.string());
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(FormatScript(again.script), FormatScript(one.replay));

  // An attempt left before its result is not kept; 21 more fails are, of which the last 20
  // stay with the clear gone.
  std::string script =
      "start 0\nframes 9\nkey back\nframes 45\nexpect menu stage\n"
      "tap level_1/btn_select\nframes 45\nstroke 4,6\nwait-result\n";
  for (int i = 0; i < 20; ++i) script += "tap btn_restart\nframes 45\nstroke 4,6\nwait-result\n";
  Record(dir.path(), script);
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "level_1")) {
    kept.push_back(e.path().filename().string());
  }
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front(), "000003.txt");
  EXPECT_EQ(kept.back(), "000022.txt");
}

}  // namespace
}  // namespace app::console
