/*
 * Checks what the player is told when stored data cannot be read, from damaged files on disk up to
 * the notice on the screen. Some tests build a whole game scene on a temporary directory whose
 * stores were written and then spoiled, run frames and read the notice panel; others hand
 * LostEntryNotices a list of lost keys and compare the sentences. The order matters in the scene
 * tests: save and close the stores, damage the files, point the scene at the directory, and only
 * then build the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/lang/Language.h"
#include "game/progress/LevelStats.h"
#include "game/scene/GameScene.h"
#include "game/ui/LostEntryNotices.h"
#include "game/ui/StoreNotice.h"
#include "game/ui/UIManager.h"
#include "tests/support/StoreDamage.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A data directory whose progress file cannot be read (here it is a directory): the game
// plays on, and the player is told once, over whatever screen is up, for a few seconds.
TEST(StoreNoticeTest, AStoreTroubleIsShownOnceOverTheScreensForAFewSeconds) {
  engine::log::SetStderrEnabled(false);
  testing_support::TempDir tmp;
  {
    engine::SecurePrefs earlier(tmp.path());
    earlier.SetInt("levelData0", 2);
    earlier.Save();
  }
  std::filesystem::remove(tmp.path() / "prefs.dat");
  // A directory under the file's name cannot be read as a file, whatever rights the test runs
  // with.
  std::filesystem::create_directories(tmp.path() / "prefs.dat");
  engine::Scene scene;
  // Has to come before BuildGameScene, so that the build meets the damaged store and not one in
  // another place.
  scene.System<engine::Storage>().SetDirectory(tmp.path());
  BuildGameScene(scene);
  engine::SceneObject* panel = UIManager::instance()->object().FindChild("NoticeCanvas/notice");
  ASSERT_NE(panel, nullptr);
  StoreNotice* notice = panel->parent()->Find<StoreNotice>();
  ASSERT_NE(notice, nullptr);

  scene.RunFrame(1.0f / 60);
  EXPECT_TRUE(panel->activeInTree());
  EXPECT_EQ(panel->FindChild("txt_notice")->Find<engine::Text>()->text(),
            "saved progress could not be read: progress is not saved");
  for (int frame = 0; frame < 60 * 5; ++frame) scene.RunFrame(1.0f / 60);
  EXPECT_FALSE(panel->activeInTree());
  EXPECT_FALSE(notice->shown());
  engine::log::SetStderrEnabled(true);
}

// The notices shown over `frames` frames of `scene`, each once, in order; each fits its line.
std::vector<std::string> NoticesShown(engine::Scene& scene, int frames) {
  engine::SceneObject* panel =
      UIManager::instance(scene)->object().FindChild("NoticeCanvas/notice");
  engine::Text* text = panel->FindChild("txt_notice")->Find<engine::Text>();
  std::vector<std::string> shown;
  bool was = false;
  for (int frame = 0; frame < frames; ++frame) {
    scene.RunFrame(1.0f / 60);
    bool is = panel->activeInTree();
    // A notice counts when the panel has just come up or its text has changed while up. The same
    // text returning after a gap is recorded again, so a repeated notice would fail the
    // comparison. The empty test keeps back() off an empty list.
    if (is && (!was || shown.empty() || shown.back() != text->text())) {
      shown.push_back(text->text());
      // The text's natural width against the width of its box, with half a unit of tolerance.
      EXPECT_LE(text->preferredSize().x, text->object().Find<engine::UiRect>()->size().x + 0.5f)
          << text->text();
    }
    was = is;
  }
  return shown;
}

// Entries damaged in both copies of the stores: the player is told once which level's stat or
// which setting was lost, each key stands alone (a lost best keeps its stroke to watch), and
// once the stores are saved again the next start has nothing to tell.
TEST(StoreNoticeTest, WhatWasLostFromBothCopiesIsNamedOnceAndTheRestStillLoads) {
  engine::log::SetStderrEnabled(false);
  Stroke stroke;
  stroke.pressFrame = 3;
  stroke.press = {10.0f, 0.5f, 1.5f};
  stroke.fingers = {stroke.press, {10.0f, 0.5f, 6.0f}};
  stroke.releaseFrame = 5;
  // The keys count levels from 0 and the sentences from 1, so levelBest4 is told as Level 5.
  const std::map<std::string, int> progress = {{"gameLevel", 4},   {"levelData3", 2},
                                               {"levelData4", 1},  {"levelTries2", 5},
                                               {"levelTries4", 3}, {"levelBest4", 512}};
  struct Case {
    std::vector<std::string> progress, settings;  // damaged in both copies
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{"levelBest4"}, {}, {"Level 5's best clear could not be read and was reset"}},
      {{"levelBestClear4"}, {}, {"Level 5's best clear could not be read and was reset"}},
      {{"levelBest4", "levelBestClear4"},
       {},
       {"Level 5's best clear could not be read and was reset"}},
      {{"levelTries4"}, {}, {"Level 5's attempt count could not be read and was reset"}},
      {{"levelData4"}, {}, {"Level 5's progress could not be read and was reset"}},
      {{"gameLevel"}, {}, {"The current level could not be read and was reset"}},
      {{"levelTries2", "soundOn"},
       {},
       {"Level 3's attempt count could not be read and was reset",
        "The sound switch could not be read and was reset"}},
      {{}, {"SM_MusicVolume"}, {"The music volume could not be read and was reset"}},
  };
  for (const Case& c : cases) {
    const std::string what = c.shown.front();
    testing_support::TempDir tmp;
    {
      engine::SecurePrefs prefs(tmp.path());
      for (const auto& [key, value] : progress) prefs.SetInt(key, value);
      // The sound switch is kept with the progress and the volumes with the settings, so a case
      // lists soundOn under progress.
      prefs.SetBool("soundOn", false);
      prefs.SetString(LevelBestClearKey(4), FormatStroke(stroke));
      ASSERT_TRUE(prefs.Save());
      engine::Settings settings(tmp.path());
      settings.SetFloat("SM_MusicVolume", 0.5f);
      settings.SetFloat("SM_SoundVolume", 0.25f);
      ASSERT_TRUE(settings.Save());
    }
    auto damage = [&](const char* name, const std::vector<std::string>& keys) {
      // The entries are spoiled in the main file and in its .bak, so neither copy can supply the
      // value. Each key is damaged in the text left by the one before, and an empty list of keys
      // leaves the text as it was.
      for (std::string file : {std::string(name), std::string(name) + ".bak"}) {
        std::string text = testing_support::ReadStoreFile(tmp.path() / file);
        for (const std::string& key : keys) text = testing_support::DamageEntryValue(text, key);
        testing_support::WriteStoreFile(tmp.path() / file, text);
      }
    };
    damage(engine::SecurePrefs::kFileName, c.progress);
    damage(engine::Settings::kFileName, c.settings);
    auto lost = [&](const std::string& key) {
      return std::ranges::find(c.progress, key) != c.progress.end() ||
             std::ranges::find(c.settings, key) != c.settings.end();
    };
    {
      engine::Scene scene;
      scene.System<engine::Storage>().SetDirectory(tmp.path());
      BuildGameScene(scene);
      // Five seconds for each expected notice and one to spare: two notices get 60 * 5 * 2 + 60 =
      // 660 frames, which leaves room for an unexpected one to begin.
      EXPECT_EQ(NoticesShown(scene, 60 * 5 * static_cast<int>(c.shown.size()) + 60), c.shown)
          << what;
      // Everything beside what was lost reads as it was stored.
      engine::SecurePrefs& prefs = scene.System<engine::Storage>().prefs();
      for (const auto& [key, value] : progress) {
        if (!lost(key)) {
          // -1 is not among the stored values, so an entry that went missing cannot pass for one
          // that loaded.
          EXPECT_EQ(prefs.GetInt(key, -1), value) << what << ": " << key;
        }
      }
      if (!lost("soundOn")) {
        // The default is the opposite of what was stored, so false has to come from the file.
        EXPECT_FALSE(prefs.GetBool("soundOn", true)) << what;
      }
      LevelStats stats = ReadLevelStats(prefs, 4);
      // The stroke and the best value are separate entries: losing levelBest4 empties bestLeft and
      // keeps bestClear, and the other way round for levelBestClear4.
      EXPECT_EQ(stats.bestClear.has_value(), !lost(LevelBestClearKey(4))) << what;
      EXPECT_EQ(stats.bestLeft.has_value(), !lost(LevelBestKey(4))) << what;
      engine::Settings& settings = scene.System<engine::Storage>().settings();
      EXPECT_EQ(settings.GetFloat("SM_SoundVolume"), 0.25f) << what;
      if (!lost("SM_MusicVolume")) {
        EXPECT_EQ(settings.GetFloat("SM_MusicVolume"), 0.5f) << what;
      }
    }
    // The stores were written whole again when the scene ended: nothing more to tell.
    engine::Scene again;
    again.System<engine::Storage>().SetDirectory(tmp.path());
    BuildGameScene(again);
    // 120 frames suffice, since a notice is up after the first frame when there is something to
    // tell.
    EXPECT_EQ(NoticesShown(again, 120), std::vector<std::string>{}) << what;
    EXPECT_EQ(ReadLevelStats(again.System<engine::Storage>().prefs(), 4).bestClear.has_value(),
              !lost(LevelBestClearKey(4)))
        << what;
  }
  engine::log::SetStderrEnabled(true);
}

// Many things lost at once: the first ones named, the last notice counts the rest, and a thing
// lost under two keys is named once.
TEST(StoreNoticeTest, ManyLossesAreNamedUpToALimitAndTheRestCounted) {
  engine::Storage::LostKeys lost;
  lost.progress = {"levelBest0",  "levelBestClear0", "levelTries9",
                   "levelData87", "dailyCleared",    "no such key"};
  lost.settings = {"reduceMotion"};
  // The first two keys are one thing, which leaves six things lost. At most three notices are
  // given, so two things are named and the last notice counts the other 4: levelData87,
  // dailyCleared, the unknown key and reduceMotion.
  EXPECT_EQ(LostEntryNotices(lost),
            (std::vector<std::string>{"Level 1's best clear could not be read and was reset",
                                      "Level 10's attempt count could not be read and was reset",
                                      "4 more saved entries could not be read and were reset"}));
  lost.progress = {"levelData87", "no such key"};
  lost.settings = {"reduceMotion", "other"};
  // The expected lists depend on this limit: the four things lost here give two names and a count
  // of 2.
  ASSERT_EQ(kMaxLostEntryNotices, 3u);
  EXPECT_EQ(LostEntryNotices(lost),
            (std::vector<std::string>{"Level 88's progress could not be read and was reset",
                                      "Some saved progress could not be read and was reset",
                                      "2 more saved entries could not be read and were reset"}));
  lost.progress = {"levelBest88", "dailyCleared"};
  lost.settings = {"other"};
  // Exactly three things fit without a count. levelBest88 is past the last level, 87, so it falls
  // back to the general sentence, as unknown keys do.
  EXPECT_EQ(LostEntryNotices(lost),
            (std::vector<std::string>{"Some saved progress could not be read and was reset",
                                      "The daily level's clear could not be read and was reset",
                                      "A setting could not be read and was reset"}));
  EXPECT_TRUE(LostEntryNotices({}).empty());
}

// In the player's language: the names and the sentences, the count in its plural form.
TEST(StoreNoticeTest, LossesAreToldInThePlayersLanguage) {
  engine::Scene scene;
  scene.System<engine::Assets>().SetRoot(FLIGHTLINE_ASSET_DIR);
  Language& lang = scene.System<Language>();
  engine::Storage::LostKeys lost;
  lost.progress = {"levelTries9", "gameLevel", "levelData3", "levelBest4", "levelBest5"};
  ASSERT_TRUE(lang.Use("de"));
  EXPECT_EQ(LostEntryNotices(lost, &lang),
            (std::vector<std::string>{
                "Die Versuchszahl von Level 10: nicht lesbar, zurückgesetzt",
                "Das aktuelle Level: nicht lesbar, zurückgesetzt",
                "3 weitere Einträge ließen sich nicht lesen und wurden zurückgesetzt"}));
  ASSERT_TRUE(lang.Use("ru"));
  // Dropping the fifth key leaves 2 beyond the two named ones, a number that takes the Russian
  // form for 2 to 4.
  lost.progress.resize(4);
  EXPECT_EQ(LostEntryNotices(lost, &lang).back(),
            "ещё 2 записи не удалось прочитать, они сброшены");
}

}  // namespace
}  // namespace game
