// Watching a level's best clear: the kept stroke, played into the level from its start, ends
// the same way the attempt did, on levels whose targets move too; and watching, left by any
// way, records nothing: the store's file, the progress, the stats and the replays stay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/console/Executor.h"
#include "app/console/Recorder.h"
#include "engine/core/Scene.h"
#include "engine/storage/EntryFile.h"
#include "engine/storage/SecurePrefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/play/PlayState.h"
#include "game/scene/GameScene.h"
#include "game/ui/ReplayViewer.h"
#include "tests/support/TempDir.h"

namespace app::console {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game, headless, keeping its progress in `dir` (in memory when empty) and recording
// attempts as the window does.
struct Game {
  explicit Game(const std::filesystem::path& dir = {}) : game(Build(scene, dir)) {
    executor.AddFrameObserver([this] { recorder.Observe(); });
  }
  static game::GameScene Build(engine::Scene& scene, const std::filesystem::path& dir) {
    if (!dir.empty()) scene.System<engine::Storage>().SetDirectory(dir);
    return game::BuildGameScene(scene);
  }
  void Run(const std::string& text) {
    ScriptParse parse = ParseScript(text, "t.txt");
    ASSERT_TRUE(parse.ok()) << parse.error;
    for (const Command& c : parse.script.commands) {
      ASSERT_TRUE(executor.Execute(c, "t.txt")) << executor.failure();
    }
  }
  // Watches `level`'s best clear from the stage list until the list is back; what the banner
  // said of the result.
  std::string Watch(int level) {
    game::ReplayViewer* viewer = game::ReplayViewer::Find(scene);
    EXPECT_NE(viewer, nullptr);
    if (!viewer) return {};
    viewer->Watch(level);
    Run("frames 20\nexpect watching true");
    std::string said;
    for (int i = 0; i < 1200 && game::PlayState::instance()->watching(); ++i) {
      said = viewer->txt_replay->text();
      Run("frames 1");
    }
    Run("frames 20\nexpect menu stage");
    return said;
  }
  // Everything a watch must leave as it was.
  Json Progress() {
    Json s = executor.PeekState();
    return {{"gameLevel", s["gameLevel"]},
            {"levelData", s["levelData"]},
            {"levelStats", s["levelStats"]},
            {"replays", recorder.written()}};
  }

  testing_support::TempDir replays;
  engine::Scene scene;
  game::GameScene game;
  HeadlessDriver driver{scene};
  Executor executor{scene, driver};
  Recorder recorder{scene, replays.path()};
};

constexpr const char* kToTheList = "tap btn_goMain\nframes 42\ntap btn_level\nframes 42\n";

TEST(ReplayViewerTest, TheKeptStrokeClearsAgainWhereTargetsMove) {
  for (int level : {5, 23, 47, 66, 81}) {
    SCOPED_TRACE(level);
    Game g;
    char name[32];
    std::snprintf(name, sizeof name, "/hints/level_%02d.txt", level);
    std::string solution = ReadFile(std::string(FLIGHTLINE_ASSET_DIR) + name);
    ASSERT_FALSE(solution.empty()) << name;
    g.Run(solution + "\nexpect result clear");
    Json left = g.executor.PeekState()["timeAmount"];
    g.Run(kToTheList);
    ASSERT_TRUE(game::ReplayViewer::CanWatch(g.scene, level));
    Json before = g.Progress();
    // The budget when the banner says the result is the attempt's.
    game::ReplayViewer::Find(g.scene)->Watch(level);
    g.Run("frames 20");
    for (int i = 0; i < 1200 && g.executor.PeekState()["texts"]["txt_replay"] == "REPLAY"; ++i) {
      g.Run("frames 1");
    }
    EXPECT_EQ(g.executor.PeekState()["texts"]["txt_replay"], "CLEARED");
    EXPECT_EQ(g.executor.PeekState()["timeAmount"], left);
    g.Run("frames 150\nexpect menu stage\nexpect watching false");
    EXPECT_EQ(g.Progress(), before);
  }
}

TEST(ReplayViewerTest, WatchingLeavesTheStoreFileProgressStatsAndReplaysAsTheyWere) {
  testing_support::TempDir dir;
  Game g(dir.path());
  // Two attempts at level 1, then level 2 opened and missed; settled at the stage list.
  g.Run(
      "start 0\nstroke 10.5,1.6 11,1.8 12,2 13,2.2 14,2.5 16,2.8 18,3\nwait-result\n"
      "tap btn_restart\nframes 42\n"
      "stroke 10,2 10,3 10,4 10,5 10,6 10,7 10,8 10,9 10,10 10,11\nwait-result\n"
      "expect result clear\ntap btn_nextLevel\nframes 42\n"
      "stroke 10.5,1.6 11,1.8 12,2 13,2.2 14,2.5 16,2.8 18,3\nwait-result\n" +
      std::string(kToTheList) + "frames 30");
  std::filesystem::path store = dir.path() / engine::SecurePrefs::kFileName;
  std::string bytes = ReadFile(store);
  ASSERT_FALSE(bytes.empty());
  engine::SecurePrefs& prefs = g.scene.System<engine::Storage>().prefs();
  const engine::EntryMap entries = prefs.store().entries();
  Json before = g.Progress();
  EXPECT_EQ(before["levelStats"][0], Json({{"attempts", 2}, {"bestLeft", 961}, {"kept", true}}));
  EXPECT_EQ(before["gameLevel"], 1);

  // To its end (the list comes back on its own), then left by the banner's button while the
  // arrow is out, and by the back key while the stroke is drawn; the player's own pointer on
  // the field meanwhile.
  EXPECT_EQ(g.Watch(0), "CLEARED");
  game::ReplayViewer::Find(g.scene)->Watch(0);
  g.Run("frames 100\nexpect watching true\ntap btn_replayExit\nframes 42\nexpect watching false");
  game::ReplayViewer::Find(g.scene)->Watch(0);
  g.Run(
      "frames 45\npress launcher\nmove 14 8\nexpect watching true\nkey back\nrelease\n"
      "frames 42\nexpect menu stage\nexpect watching false\nexpect enemyCount 0");

  EXPECT_EQ(g.Progress(), before);
  EXPECT_EQ(ReadFile(store), bytes);
  // Every entry in memory too, the kept strokes' text among them, and nothing left to save.
  EXPECT_TRUE(prefs.store().entries() == entries);
  EXPECT_FALSE(prefs.store().dirty());
  // Nothing to watch where nothing was cleared.
  EXPECT_FALSE(game::ReplayViewer::CanWatch(g.scene, 1));
  EXPECT_FALSE(game::ReplayViewer::CanWatch(g.scene, 2));
  // And the next attempt is recorded again as usual.
  g.Run("tap level_2/btn_select\nframes 42\nstroke 10,2 10,3\nwait-result");
  EXPECT_EQ(g.recorder.written(), before["replays"].get<int>() + 1);
}

}  // namespace
}  // namespace app::console
