/*
 * Checks where the manager's settings come from and how they combine: volumes and mutes from the
 * stored keys, and corrections, fade time, mixer groups and preloaded clips from a JSON record
 * among the assets. Tests that need another record build an OwnAssets folder and set it as the
 * asset root before the first manager call, since the manager loads the record when it is created.
 * Missing or damaged records must leave usable defaults and a message in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "tests/game/audio/SoundTestSupport.h"

namespace game {
namespace {

using test::SoundScene;

// An asset folder of its own holding just the given settings record (or none).
struct OwnAssets {
  std::filesystem::path dir;
  explicit OwnAssets(const char* settingsJson) {
    dir = std::filesystem::temp_directory_path() /
          ("sound-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cases of one test share the same folder name, so anything left there is cleared before the
    // new record is written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "SoundManager/Sounds");
    std::filesystem::copy_file(
        std::filesystem::path(FLIGHTLINE_ASSET_DIR) / "SoundManager/Sounds/getStar.wav",
        dir / "SoundManager/Sounds/getStar.wav");
    // A null pointer leaves the record out altogether, which is a different case from a damaged
    // one. The unnamed stream closes here, before the manager can read the file.
    if (settingsJson) std::ofstream(dir / "SoundManagerSettings.json") << settingsJson;
  }
  ~OwnAssets() { std::filesystem::remove_all(dir); }
};

TEST(SoundManagerSettingsTest, FirstStartHasFullVolumesAndNoMutes) {
  SoundScene s;
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 1.0f);
  EXPECT_FALSE(SoundManager::GetMusicMuted());
  EXPECT_FALSE(SoundManager::GetSoundMuted());
}

TEST(SoundManagerSettingsTest, OnlyAStoredOneMutes) {
  const struct {
    int stored;
    bool muted;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (auto c : cases) {
    // Each case needs its own scene, with the values stored before the first SoundManager call
    // creates the manager.
    SoundScene s;
    s.stored.SetInt("SM_MusicMute", c.stored);
    s.stored.SetInt("SM_SoundMute", c.stored);
    EXPECT_EQ(SoundManager::GetMusicMuted(), c.muted) << c.stored;
    EXPECT_EQ(SoundManager::GetSoundMuted(), c.muted) << c.stored;
  }
}

TEST(SoundManagerSettingsTest, StoredVolumesAreReadAndEverySetterSavesAllFourKeys) {
  SoundScene s;
  s.stored.SetFloat("SM_MusicVolume", 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0.25f);
  // Reading a volume writes nothing back; the missing keys appear once a setter has run.
  EXPECT_FALSE(s.stored.HasKey("SM_SoundMute"));
  SoundManager::SetMusicMuted(true);
  EXPECT_FLOAT_EQ(s.stored.GetFloat("SM_MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(s.stored.GetFloat("SM_SoundVolume"), 1.0f);
  EXPECT_EQ(s.stored.GetInt("SM_MusicMute"), 1);
  // The default of -1 tells a stored 0 from a key that was not saved.
  EXPECT_EQ(s.stored.GetInt("SM_SoundMute", -1), 0);
}

TEST(SoundManagerSettingsTest, TheRecordComesFromTheResource) {
  SoundScene s;
  const SoundManagerSettings& settings = s.Manager().GetSettings();
  EXPECT_FALSE(s.log.Contains("SoundManagerSettings not founded resources"));
  EXPECT_FLOAT_EQ(settings.MusicFadeTime, 2.0f);
  ASSERT_TRUE(settings.MusicAudioMixerGroup);
  EXPECT_EQ(settings.MusicAudioMixerGroup->name, "Music");
  ASSERT_TRUE(settings.SoundAudioMixerGroup);
  // Preloaded clips are registered at creation, at level 1, and play without loading.
  ASSERT_TRUE(s.Manager().preloadedClips().contains("buttonClick"));
  EXPECT_EQ(s.Manager().preloadedClips().at("buttonClick").level, 1);
  auto click = SoundManager::PlaySound("buttonClick");
  EXPECT_FALSE(click->IsLoading);
  // The source is routed to the record's sound group, so it is compared with the group in the
  // settings rather than with a name.
  EXPECT_EQ(click->Source->mixGroup, settings.SoundAudioMixerGroup);
}

TEST(SoundManagerSettingsTest, WithoutARecordTheDefaultsApplyWithAWarning) {
  OwnAssets assets(nullptr);
  SoundScene s;
  s.scene.System<engine::Assets>().SetRoot(assets.dir);
  const SoundManagerSettings& settings = s.Manager().GetSettings();
  EXPECT_TRUE(s.log.Contains("SoundManagerSettings not founded resources. Using default settings"));
  EXPECT_FLOAT_EQ(settings.MusicVolumeCorrection, 1.0f);
  EXPECT_FLOAT_EQ(settings.SoundVolumeCorrection, 1.0f);
  EXPECT_FLOAT_EQ(settings.MusicFadeTime, 2.0f);
  EXPECT_FALSE(settings.MusicAudioMixerGroup);
  EXPECT_TRUE(s.Manager().preloadedClips().empty());
  // With nothing preloaded the sound has to be loaded by name, which is why the folder holds
  // getStar.wav.
  auto star = SoundManager::PlaySound("getStar");
  EXPECT_GT(s.FramesUntil([&] { return star->Source->isPlaying(); }, 10), 0);
}

TEST(SoundManagerSettingsTest, ADamagedRecordSaysWhereAndFallsBack) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"{ \"MusicFadeTime\": 3.0,", "SoundManagerSettings: not valid JSON"},
      {"[1, 2]", "SoundManagerSettings: must be a JSON object"},
      {"{\"MusicFadeTime\": \"slow\"}", "field 'MusicFadeTime' must be a number"},
      {"{\"SoundAudioMixerGroup\": 5}", "field 'SoundAudioMixerGroup' must be an object"},
      {"{\"PreloadedLoadedClips\": [\"SoundManager/Sounds/nothing\"]}",
       "PreloadedLoadedClips[0]: no clip 'SoundManager/Sounds/nothing'"},
  };
  for (auto c : cases) {
    OwnAssets assets(c.json);
    SoundScene s;
    s.scene.System<engine::Assets>().SetRoot(assets.dir);
    // This call also creates the manager and so triggers the loading, which is why the log is
    // checked after it.
    EXPECT_FLOAT_EQ(s.Manager().GetSettings().MusicFadeTime, 2.0f) << c.json;
    EXPECT_TRUE(s.log.Contains(c.message)) << c.json;
  }
}

TEST(SoundManagerSettingsTest, CorrectionsScaleTheStoredVolumes) {
  OwnAssets assets(R"({"MusicVolumeCorrection": 0.5, "SoundVolumeCorrection": 0.8})");
  SoundScene s;
  s.scene.System<engine::Assets>().SetRoot(assets.dir);
  SoundManager::SetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 0.5f);
  // The stored 0.5 times the correction 0.8 gives 0.4, while the plain getter still returns 0.5.
  // The music volume was not set, so its initial 1 times 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(s.Manager().GetSettings().GetSoundVolumeCorrected(), 0.4f);
  EXPECT_FLOAT_EQ(s.Manager().GetSettings().GetMusicVolumeCorrected(), 0.5f);
}

}  // namespace
}  // namespace game
