// The online layer's own parts: a clear's stroke as the server replays it, the outbox that
// keeps what is still to be sent, and the server address the player gives.
#include <gtest/gtest.h>

#include "app/solver/GameRun.h"
#include "app/solver/LevelProof.h"
#include "engine/storage/Storage.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelCode.h"
#include "game/online/OnlineService.h"
#include "game/online/Outbox.h"
#include "game/online/ProgressSync.h"
#include "game/online/ServerStroke.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DailyRecord.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelShelf.h"
#include "game/progress/LevelStats.h"
#include "game/scene/GameScene.h"
#include "tests/support/TempDir.h"

namespace game::online {
namespace {

int BudgetOf(app::solver::GameRun& run) {
  const PlayState& play = *run.game().play;
  return BudgetThousandths(play.startTimeAmount > 0 ? play.timeAmount / play.startTimeAmount : 0);
}

// A clear played as a player plays it, its tape turned into the server's stroke and played the
// way the server plays strokes: the same clear with the same budget left, whatever the wait.
TEST(ServerStroke, ATapedClearReplaysAsTheServerPlaysItWithTheSameBudget) {
  auto catalogue =
      app::solver::CatalogueWith(*ShippedLevelCatalogue()->Find(0));  // level 0 in the slot
  std::vector<engine::Vec2> points;
  for (int i = 0; i < 36; ++i) points.push_back({10.0f, 5.5f + static_cast<float>(i)});
  for (int wait : {0, 7}) {
    app::solver::GameRun played(catalogue);
    OnlineService& online = played.scene().System<OnlineService>();
    played.Start(app::solver::kSingleLevelSlot);
    played.Frames(wait);
    played.Press();
    for (engine::Vec2 p : points) played.Move(p);
    played.Release();
    ASSERT_TRUE(played.WaitResult().cleared) << "wait " << wait;
    const Stroke* tape = played.game().play->player->tape.stroke();
    ASSERT_NE(tape, nullptr);
    ASSERT_GE(online.fadeFrames(), 0);
    nlohmann::json sent = ServerStroke(*tape, online.fadeFrames());
    EXPECT_EQ(sent["wait"], wait);

    app::solver::GameRun replayed(catalogue);
    replayed.Start(app::solver::kSingleLevelSlot);
    replayed.Frames(sent["wait"].get<int>());
    replayed.Press();
    for (const auto& p : sent["points"]) replayed.Move({p[0].get<float>(), p[1].get<float>()});
    replayed.Release();
    EXPECT_TRUE(replayed.WaitResult().cleared) << sent.dump();
    EXPECT_EQ(BudgetOf(replayed), BudgetOf(played)) << "wait " << wait;
  }
}

TEST(Outbox, KeepsEntriesAcrossARereadAndWaitsLongerAfterEachFailure) {
  Outbox box;
  OutboxEntry e;
  e.kind = "daily";
  e.method = "POST";
  e.path = "/v1/daily/2027-01-04/results";
  e.body = R"({"best":460})";
  e.tag = "2027-01-04";
  int64_t id = box.Add(e, 1000).id;
  box.Add(e, 1000);
  EXPECT_EQ(box.Due(999), nullptr);
  ASSERT_NE(box.Due(1000), nullptr);
  box.Failed(id, 1000);
  box.Failed(id, 1000);
  EXPECT_EQ(box.entries()[0].dueMs, 1000 + 4000);
  box.Failed(id, 1000, 60000);  // the server's Retry-After is longer
  EXPECT_EQ(box.entries()[0].dueMs, 1000 + 60000);

  Outbox reread;
  std::vector<std::string> problems;
  nlohmann::json stored = box.ToJson();
  stored["entries"].push_back({{"id", 9}, {"kind", "clear"}});  // a field missing
  nlohmann::json elsewhere = box.entries()[1].ToJson();
  elsewhere["path"] = "/elsewhere";  // only the service's own routes are sent
  stored["entries"].push_back(elsewhere);
  reread.Read(stored, &problems);
  ASSERT_EQ(reread.entries().size(), 2u);
  EXPECT_EQ(reread.entries()[0].tries, 3);
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_TRUE(reread.Has("daily", "2027-01-04"));
  EXPECT_GT(reread.Add(e, 0).id, id + 1);  // numbers go on after the stored ones
  reread.AllDue(2000);
  EXPECT_EQ(reread.Due(2000)->id, id);
  reread.Remove(id);
  EXPECT_EQ(reread.entries().size(), 2u);

  for (auto [tries, delay] : std::vector<std::pair<int, int64_t>>{
           {0, 2000}, {1, 2000}, {2, 4000}, {5, 32000}, {9, 300000}, {60, 300000}}) {
    EXPECT_EQ(RetryDelayMs(tries), delay) << tries;
  }
}

TEST(ServerAddress, ReadsAHostAndPortAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    const char* address;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://127.0.0.1:8088", "http://127.0.0.1:8088"},
      {"  https://play.example.org/ \n", "https://play.example.org"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"127.0.0.1:8088", nullptr},
      {"ftp://host", nullptr},
      {"http://", nullptr},
      {"http://host/path", nullptr},
      {"http://user@host", nullptr},
      {"http://host?x=1", nullptr},
      {"file:///etc/passwd", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<std::string> got = ReadServerAddress(c.text, error);
    if (c.address) {
      EXPECT_EQ(got, std::string(c.address)) << c.text << ": " << error;
    } else {
      EXPECT_FALSE(got) << c.text;
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

}  // namespace
}  // namespace game::online

namespace game::online {
namespace {

// The merge as a device takes it back: what grew elsewhere grows here, nothing here ever
// shrinks, a level of the player's own from elsewhere is kept, and what this device sends
// holds what it has.
TEST(ProgressSync, TakesWhatGrewElsewhereAndLosesNothingHeld) {
  testing_support::TempDir dir;
  engine::Scene scene;
  scene.System<engine::Storage>().SetDirectory(dir.path());
  GameScene game = BuildGameScene(scene, ShippedLevelCatalogue());
  scene.RunFrame(1.0 / 60.0, engine::FrameDrawing::Undrawn);
  DataManager& data = *game.dataManager;
  engine::SecurePrefs& prefs = scene.System<engine::Storage>().prefs();
  data.levelData[0] = 2;
  data.levelData[1] = 2;
  data.levelData[2] = 1;
  RecordResult(prefs, 0, false, true, 0.8f, nullptr);  // best 800 here
  prefs.SetString(kDailyClearedKey, "2027-03-14");
  PlayerLevel mine;
  ASSERT_TRUE(ReadLevelCode("FL1 88f31c7d #1 E165; #2 E494").ok());
  mine.level = *ReadLevelCode("FL1 88f31c7d #1 E165; #2 E494").level;
  ASSERT_EQ(LevelShelf(scene).Save(mine), "");

  nlohmann::json sent = LocalProgress(scene);
  EXPECT_EQ(sent["levels"].size(), 3u);
  EXPECT_EQ(sent["levels"][0]["best"], 800);
  EXPECT_EQ(sent["daily"], nlohmann::json({"2027-03-14"}));
  EXPECT_EQ(sent["myLevels"][0]["cleared"], false);

  nlohmann::json merged = {
      {"levels",
       {{{"level", 0}, {"state", 1}, {"best", 500}},  // lower elsewhere: kept as it is here
        {{"level", 1}, {"state", 2}, {"best", 900}},  // a better clear elsewhere
        {{"level", 5}, {"state", 2}, {"tries", 3}},   // cleared elsewhere only
        {{"level", 99}, {"state", 2}},                // no such level: ignored
        {{"level", 7}, {"state", "2"}}}},             // not a number: ignored
      {"daily", {"2027-03-10", "2027-03-15", "not a date"}},
      {"myLevels",
       {{{"code", "FL1 88f31c7d #1 E165; #2 E494"}, {"cleared", true}},
        {{"code", "FL1 db85c005 #1 E332"}, {"cleared", false}},
        {{"code", "FL1 00000000 #1 E165"}, {"cleared", true}}}}};  // damaged: ignored
  MergeOutcome outcome = MergeProgress(scene, merged);
  EXPECT_EQ(outcome.levelsGained, 1);
  EXPECT_EQ(outcome.bestsRaised, 1);
  EXPECT_EQ(outcome.levelsAdded, 1);
  EXPECT_EQ(static_cast<int>(data.levelData[0]), 2);
  EXPECT_EQ(static_cast<int>(data.levelData[5]), 2);
  EXPECT_EQ(static_cast<int>(data.levelData[6]), 1);  // opened by the clear before it
  EXPECT_EQ(static_cast<int>(data.levelData[7]), 0);
  EXPECT_EQ(ReadLevelStats(prefs, 0).bestLeft, 800);
  EXPECT_EQ(ReadLevelStats(prefs, 1).bestLeft, 900);
  EXPECT_EQ(ReadLevelStats(prefs, 5).attempts, 0);  // attempts stay this device's own
  EXPECT_EQ(prefs.GetString(kDailyClearedKey), "2027-03-15");
  std::vector<PlayerLevel> levels = LevelShelf(scene).List();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_TRUE(levels[0].cleared);
  EXPECT_FALSE(levels[1].published());  // the server keeps no proof: a draft here

  EXPECT_FALSE(MergeProgress(scene, nlohmann::json::array()).error.empty());
  EXPECT_EQ(MergeProgress(scene, merged).levelsAdded, 0);  // the same answer again adds nothing
}

}  // namespace
}  // namespace game::online
