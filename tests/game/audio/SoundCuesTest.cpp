/*
 * Plays cues through the sound manager and checks that each takes its share of the sound volume
 * from the settings record. A test builds a SoundScene, reads the CueVolumes map through the
 * manager, plays a cue and inspects the newest entry in the manager's sound list. The
 * damaged-record test moves the asset root to a temporary folder before it first asks for the
 * manager, because the record is read when the manager is made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "game/audio/SoundCues.h"
#include "tests/game/audio/SoundTestSupport.h"

namespace game {
namespace {

using test::SoundScene;

// The cues play as effects of the manager, each at its share from the shipped record, under
// the sound volume and its correction like every effect.
TEST(SoundCuesTest, EachPlaysAtItsOwnShareUnderTheSoundVolume) {
  SoundScene s;
  SoundManager::SetSoundVolume(0.5f);
  const auto& volumes = s.Manager().GetSettings().CueVolumes;
  for (const char* name :
       {cues::kLaunch, cues::kFail, cues::kLocked, cues::kDrawNotes[0], cues::kDrawNotes[4]}) {
    ASSERT_TRUE(volumes.contains(name)) << name;
    EXPECT_LT(volumes.at(name), 1.0f) << name << " is not under the game's own effects";
    cues::Play(name);
    const SoundManager::Sound& sound = s.Sounds().back();
    EXPECT_EQ(sound->Name, name);
    EXPECT_FLOAT_EQ(sound->SelfVolume, volumes.at(name)) << name;
    // At a sound volume of 0.5, with a correction of 1 and a share of 0.4, the source would stand
    // at 0.2 while SelfVolume stays 0.4.
    EXPECT_FLOAT_EQ(sound->Source->volume,
                    s.Manager().GetSettings().GetSoundVolumeCorrected() * volumes.at(name))
        << name;
    EXPECT_TRUE(cues::IsCue(name));
  }
  EXPECT_FALSE(cues::IsCue("explosion_1"));
}

// A damaged entry says what and where; the cue keeps the default share, the others theirs.
TEST(SoundCuesTest, ADamagedVolumeSaysWhereAndFallsBack) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"CueVolumes": 3})", "field 'CueVolumes' must be an object of cue names and volumes"},
      {R"({"CueVolumes": {"cue_fail": 1.5, "cue_launch": 0.25}})",
       "CueVolumes.cue_fail must be a volume from 0 to 1"},
      {R"({"CueVolumes": {"cue_fail": "loud", "cue_launch": 0.25}})",
       "CueVolumes.cue_fail must be a volume from 0 to 1"},
  };
  for (auto c : cases) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sound-cues-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "SoundManager/Sounds");
    std::filesystem::copy_file(
        std::filesystem::path(FLIGHTLINE_ASSET_DIR) / "SoundManager/Sounds/cue_fail.wav",
        dir / "SoundManager/Sounds/cue_fail.wav");
    // The unnamed stream closes at the end of this statement, so the record is complete on disk
    // before the manager reads it.
    std::ofstream(dir / "SoundManagerSettings.json") << c.json;
    {
      SoundScene s;
      s.scene.System<engine::Assets>().SetRoot(dir);
      const auto& volumes = s.Manager().GetSettings().CueVolumes;
      EXPECT_TRUE(s.log.Contains(c.message)) << c.json;
      cues::Play(cues::kFail);
      EXPECT_FLOAT_EQ(s.Sounds().back()->SelfVolume, cues::kDefaultVolume) << c.json;
      // The bad entry is dropped from the map, not replaced in it, so the default share is applied
      // when the cue is played.
      EXPECT_FALSE(volumes.contains(cues::kFail)) << c.json;
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace game
