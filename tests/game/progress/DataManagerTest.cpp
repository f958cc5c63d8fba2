/*
 * Checks how DataManager takes progress from the engine's SecurePrefs and writes it back, how it
 * keeps whole objects under a key, and how JsonHelper wraps arrays. The component loads as it is
 * added to a scene, so a test puts its stored values in first, calls Add, then reads the fields.
 * SaveData puts the fields back in the prefs, and with a real directory they reach the disk when
 * the scene ends. The JsonHelper tests work on plain text and need no scene.
 */
#include <gtest/gtest.h>

#include <cereal/types/map.hpp>

#include "engine/log/Log.h"
#include "game/progress/DataManager.h"
#include "game/progress/JsonHelper.h"
#include "game/progress/StoredObjects.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using testing_support::TempDir;

// A scene with only the progress store, on a real data directory (or in memory).
struct ProgressScene {
  // The directory has to be set before Add, since the component reads the prefs while it is being
  // added.
  explicit ProgressScene(const std::filesystem::path& dir = {}) {
    if (!dir.empty()) scene.System<engine::Storage>().SetDirectory(dir);
  }
  DataManager* Add() { return scene.CreateObject("DataManager")->Add<DataManager>(); }
  engine::SecurePrefs& prefs() { return scene.System<engine::Storage>().prefs(); }
  engine::Scene scene;
};

TEST(DataManagerTest, AFreshDeviceStartsAtLevelZeroWithOnlyItOpenAndSoundOn) {
  ProgressScene s;
  DataManager* d = s.Add();
  EXPECT_EQ(d->gameLevel, 0);
  EXPECT_EQ(d->levelData[0], 1);
  for (int i = 1; i < DataManager::MAX_LEVEL; ++i) EXPECT_EQ(d->levelData[i], 0) << i;
  EXPECT_TRUE(d->soundOn);
  EXPECT_EQ(DataManager::instance(), d);
}

TEST(DataManagerTest, StoredValuesAreUsedAsTheyAreEvenAStoredZeroForLevelZero) {
  ProgressScene s;
  // Level 0 defaults to 1 only when its key is absent. A stored 0 has to stay 0, so the load must
  // go by the key's presence, not by the value.
  s.prefs().SetInt("levelData0", 0);
  s.prefs().SetInt("levelData10", 2);
  s.prefs().SetInt("levelData5", 7);  // not a known state, but not an index either: kept
  s.prefs().SetBool("soundOn", false);
  DataManager* d = s.Add();
  EXPECT_EQ(d->levelData[0], 0);
  EXPECT_EQ(d->levelData[10], 2);
  EXPECT_EQ(d->levelData[5], 7);
  EXPECT_FALSE(d->soundOn);
}

TEST(DataManagerTest, LevelKeysHaveNoPaddingAndNoSeparator) {
  EXPECT_EQ(DataManager::LevelKey(0), "levelData0");
  EXPECT_EQ(DataManager::LevelKey(9), "levelData9");
  EXPECT_EQ(DataManager::LevelKey(10), "levelData10");
  // 87 is the last level; 88 is already out of range below.
  EXPECT_EQ(DataManager::LevelKey(87), "levelData87");
  ProgressScene s;
  s.Add()->SaveData();
  EXPECT_TRUE(s.prefs().HasKey("levelData10"));
  EXPECT_FALSE(s.prefs().HasKey("levelData010"));
  EXPECT_FALSE(s.prefs().HasKey("levelData_10"));
}

TEST(DataManagerTest, SaveThenLoadOnAFreshStartReproducesAll90Values) {
  TempDir tmp;
  {
    ProgressScene s(tmp.path());
    DataManager* d = s.Add();
    d->gameLevel = 41;
    // The pattern runs 0, 1, 2, 0 and so on (level 2: 14 % 3 = 2), so neighbours differ and a key
    // shifted by one level would show. Level 0 gets 0, unlike its fresh default of 1. With 88
    // levels, gameLevel and soundOn that makes 90 values.
    for (int i = 0; i < DataManager::MAX_LEVEL; ++i) d->levelData[i] = (i * 7) % 3;
    d->soundOn = false;
    d->SaveData();
  }  // the scene's end writes the store
  ProgressScene s(tmp.path());
  DataManager* d = s.Add();
  EXPECT_EQ(d->gameLevel, 41);
  for (int i = 0; i < DataManager::MAX_LEVEL; ++i) EXPECT_EQ(d->levelData[i], (i * 7) % 3) << i;
  EXPECT_FALSE(d->soundOn);
}

TEST(DataManagerTest, AStoredLevelOutsideTheRangeStartsAtLevelZeroAndIsLogged) {
  // One past the last level, one below the first, and one far outside.
  for (int stored : {88, -1, 1 << 30}) {
    ProgressScene s;
    s.prefs().SetInt("gameLevel", stored);
    // The capture has to exist before Add, which is where the message is logged. Stderr is silent
    // only around that call.
    engine::LogCapture log;
    engine::log::SetStderrEnabled(false);
    DataManager* d = s.Add();
    engine::log::SetStderrEnabled(true);
    EXPECT_EQ(d->gameLevel, 0) << stored;
    EXPECT_TRUE(log.Contains("stored gameLevel " + std::to_string(stored))) << stored;
    d->SaveData();  // the same key and type as ever
    // The fallback of -5 tells a saved 0 from a missing key.
    EXPECT_EQ(s.prefs().GetInt("gameLevel", -5), 0);
  }
}

TEST(DataManagerTest, WithoutAProgressStoreTheAccessorLogsNot) {
  engine::Scene scene;
  engine::LogCapture log;
  engine::log::SetStderrEnabled(false);
  EXPECT_EQ(DataManager::instance(), nullptr);
  engine::log::SetStderrEnabled(true);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "not");
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

TEST(DataManagerTest, ObjectsRoundTripAndAnAbsentKeyGivesANewObject) {
  ProgressScene s;
  DataManager* d = s.Add();
  // The static calls are handed no store, yet they work on this scene's prefs, as isData shows
  // after the save.
  auto absent = DataManager::LoadObject<std::map<std::string, int>>("scores");
  EXPECT_TRUE(absent.empty());
  EXPECT_FALSE(d->isData("scores"));

  std::map<std::string, int> scores{{"a", 3}, {"b", -1}};
  DataManager::SaveObject("scores", scores);
  EXPECT_TRUE(d->isData("scores"));
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // own.
  EXPECT_EQ((DataManager::LoadObject<std::map<std::string, int>>("scores")), scores);
}

TEST(DataManagerTest, LoadObjectFailuresNameTheKeyAndLeaveTheStoreAlone) {
  ProgressScene s;
  s.Add();
  // '%' is outside the Base64 alphabet, so this fails at decoding, before any type is compared.
  s.prefs().SetString("notBase64", "%%%");
  DataManager::SaveObject("aString", std::string("hello"));
  try {
    DataManager::LoadObject<std::vector<int>>("notBase64");
    ADD_FAILURE();
  } catch (const engine::ObjectCodecError& e) {
    EXPECT_NE(std::string(e.what()).find("LoadObject(\"notBase64\"): the stored text is not"),
              std::string::npos)
        << e.what();
  }
  // This entry decodes well but holds a string, so the type check refuses it with an error of its
  // own.
  EXPECT_THROW(DataManager::LoadObject<std::vector<int>>("aString"), engine::ObjectTypeError);
  EXPECT_EQ(s.prefs().GetString("notBase64"), "%%%");
  EXPECT_EQ(DataManager::LoadObject<std::string>("aString"), "hello");
}

TEST(JsonHelperTest, AnEmptyArrayIsAnEmptyItemsMemberAndBack) {
  std::string text = JsonHelper::ToJson(std::vector<int>{});
  EXPECT_EQ(text, R"({"items":[]})");
  EXPECT_TRUE(JsonHelper::FromJson<int>(text).empty());
}

TEST(JsonHelperTest, ArraysRoundTripCompactOrIndented) {
  std::vector<std::string> names{"a", "b\"c"};
  EXPECT_EQ(JsonHelper::ToJson(names), R"({"items":["a","b\"c"]})");
  std::string pretty = JsonHelper::ToJson(names, true);
  EXPECT_NE(pretty.find("\n    \"items\""), std::string::npos) << pretty;
  EXPECT_EQ(JsonHelper::FromJson<std::string>(pretty), names);
  EXPECT_EQ(JsonHelper::ToJson(names, false), JsonHelper::ToJson(names));
  // An object without "items" counts as an empty array, while cut-off text, a bare top-level array
  // and an element of the wrong type each throw.
  EXPECT_TRUE(JsonHelper::FromJson<int>("{}").empty());
  EXPECT_THROW(JsonHelper::FromJson<int>("{\"items\": [1,"), nlohmann::json::exception);
  EXPECT_THROW(JsonHelper::FromJson<int>("[1]"), std::invalid_argument);
  EXPECT_THROW(JsonHelper::FromJson<int>(R"({"items": ["x"]})"), nlohmann::json::exception);
}

}  // namespace
}  // namespace game
