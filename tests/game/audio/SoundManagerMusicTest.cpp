/*
 * Drives the manager's music through fades, switches, stops and mutes, stepping whole frames and
 * comparing source volumes with the corrected music volume. PlayMusic makes a new source that
 * rises from zero, and the replaced one moves to musicFadingsOut, where it falls on its own timer
 * until its object is destroyed. Game time stands still in these tests, so the fades are shown to
 * follow real time. Sources that may be destroyed during a test are held by Handle, which turns
 * false when they go.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "tests/game/audio/SoundTestSupport.h"

namespace game {
namespace {

using test::kDt;
using test::SoundScene;

// A scene with game time stopped and the full music level noted. Its constructor already calls
// Manager(), which makes the manager and reads the settings, so a test that needs another asset
// root has to start from SoundScene instead.
struct MusicScene : SoundScene {
  float target = 0.0f;  // the corrected music volume
  MusicScene() {
    scene.time().speed = 0.0f;  // fades run in real time, paused game or not
    target = Manager().GetSettings().GetMusicVolumeCorrected();
  }
  engine::AudioSource* Current() {
    return Manager().music() ? Manager().music()->Source.Get() : nullptr;
  }
  // Real seconds, in whole frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
};

// As a fraction of the full level this is 1.5 / 60 / 2 = 0.0125, so the checks multiply it by the
// target.
constexpr float kFrameTolerance = 1.5f * kDt / 2.0f;  // a frame and a half of a 2 s fade

TEST(SoundManagerMusicTest, ATrackFadesInOverTwoRealSeconds) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  engine::AudioSource* music = s.Current();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->object().name(), "Music: backgroundMusic");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->ignorePause);
  EXPECT_EQ(music->priority, 0);
  EXPECT_TRUE(music->isPlaying());
  ASSERT_TRUE(music->clip);
  EXPECT_GE(music->clip->length(), 30.0f);
  // The source is already playing but silent, as no frame has yet moved the fade.
  EXPECT_FLOAT_EQ(music->volume, 0.0f);
  EXPECT_EQ(s.Manager().currentMusicName(), "backgroundMusic");

  s.Seconds(1.0f);
  EXPECT_NEAR(music->volume, 0.5f * s.target, kFrameTolerance * s.target);
  s.Seconds(1.0f);
  EXPECT_NEAR(music->volume, s.target, kFrameTolerance * s.target);
  // 120 frames of 1/60 s add up to a hair under 2 s in floats: one more frame ends it.
  s.Frames(1);
  EXPECT_FLOAT_EQ(music->volume, s.target);
  EXPECT_FALSE(s.Manager().music()->FadingIn);
}

TEST(SoundManagerMusicTest, SwitchingFadesBothWays) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  s.Seconds(2.5f);
  engine::Handle<engine::AudioSource> old(s.Current());
  SoundManager::PlayMusic("Swinging Pants");
  engine::AudioSource* next = s.Current();
  ASSERT_EQ(s.Manager().musicFadingsOut().size(), 1u);
  // The fade-out begins at the volume the track had when it was replaced, which here is the full
  // level because 2.5 s outlast the fade-in.
  EXPECT_FLOAT_EQ(s.Manager().musicFadingsOut()[0].StartVolume, s.target);
  // The loop stops at 110 of the 120 fade frames, while the old source still exists and can be
  // read. At frame 60 both tracks stand at half the target; at 110 the old one has about 0.083 of
  // it left.
  for (int frame = 1; frame <= 110; ++frame) {
    s.Frames(1);
    float fraction = frame * kDt / 2.0f;
    EXPECT_NEAR(old->volume, s.target * (1.0f - fraction), 1e-4f) << frame;
    EXPECT_NEAR(next->volume, s.target * fraction, 1e-4f) << frame;
  }
  // Thirty more frames bring the total to 140, past the end of both fades.
  s.Seconds(0.5f);
  EXPECT_FALSE(old);  // its object went when the fade-out ended
  EXPECT_TRUE(s.Manager().musicFadingsOut().empty());
  EXPECT_FLOAT_EQ(next->volume, s.target);
}

TEST(SoundManagerMusicTest, TwoSwitchesInOneFadeFadeOutTogether) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  s.Seconds(2.5f);
  engine::Handle<engine::AudioSource> first(s.Current());
  SoundManager::PlayMusic("Swinging Pants");
  engine::Handle<engine::AudioSource> second(s.Current());
  s.Seconds(0.5f);
  // After 0.5 s of a 2 s fade-in the second track has reached a quarter of the target, and its
  // fade-out has to start from there without a jump.
  float secondAtSwitch = second->volume;
  EXPECT_NEAR(secondAtSwitch, 0.25f * s.target, kFrameTolerance * s.target);
  // The first track is still fading out, yet asking for its name again makes a new source instead
  // of reviving the old one, so two fade-outs run beside the new track.
  SoundManager::PlayMusic("backgroundMusic");
  const auto& fadings = s.Manager().musicFadingsOut();
  ASSERT_EQ(fadings.size(), 2u);
  EXPECT_FLOAT_EQ(fadings[1].StartVolume, secondAtSwitch);
  float firstAtSwitch = first->volume;
  s.Seconds(1.0f);
  // Each falls from where it was when it was replaced, on its own timer.
  EXPECT_NEAR(first->volume, s.target * (1.0f - 1.5f / 2.0f), kFrameTolerance * s.target);
  // One second into its own fade-out the second track is at half of its starting quarter, about
  // 0.125 of the target. The first, 1.5 s into its fade-out, is at 0.25.
  EXPECT_NEAR(second->volume, secondAtSwitch * (1.0f - 1.0f / 2.0f), kFrameTolerance * s.target);
  EXPECT_LT(first->volume, firstAtSwitch);
  // The first track is now 2.1 s into its fade-out and gone, while the second is at 1.6 s and goes
  // after the next half second.
  s.Seconds(0.6f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  s.Seconds(0.5f);
  EXPECT_FALSE(second);
}

TEST(SoundManagerMusicTest, TheSameTrackAgainIsNotRestarted) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  engine::AudioSource* music = s.Current();
  s.Seconds(0.5f);
  SoundManager::PlayMusic("backgroundMusic");
  EXPECT_TRUE(s.log.Contains("Music already playing: backgroundMusic"));
  EXPECT_EQ(s.Current(), music);
  EXPECT_TRUE(s.Manager().musicFadingsOut().empty());
  // Stopping clears the current name at once though the track is still fading out, so the next
  // request for the same name is not taken for a repeat.
  SoundManager::StopMusic();
  EXPECT_EQ(s.Manager().currentMusicName(), "");
  EXPECT_EQ(s.Current(), nullptr);
  SoundManager::PlayMusic("backgroundMusic");
  // The stopped source is still alive in its fade-out, so its address cannot have been reused and
  // comparing the pointers is meaningful.
  EXPECT_NE(s.Current(), music);
  EXPECT_FLOAT_EQ(s.Current()->volume, 0.0f);
  EXPECT_EQ(s.Manager().musicFadingsOut().size(), 1u);
}

TEST(SoundManagerMusicTest, AnEmptyNameLeavesTheTrackAlone) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  engine::AudioSource* music = s.Current();
  SoundManager::PlayMusic("");
  EXPECT_TRUE(s.log.Contains("Music empty or null"));
  EXPECT_EQ(s.Current(), music);
}

TEST(SoundManagerMusicTest, AMissingTrackIsSilentButCurrent) {
  MusicScene s;
  SoundManager::PlayMusic("no_such_track");
  EXPECT_EQ(s.Manager().currentMusicName(), "no_such_track");
  ASSERT_NE(s.Current(), nullptr);
  EXPECT_FALSE(s.Current()->clip);
  // Runs past the whole fade-in to show that a source without a clip gets through it.
  s.Seconds(2.5f);
}

// The page mounts its music after the start menu: the missing track is looked for again once
// files have arrived, and fades in from its start.
TEST(SoundManagerMusicTest, AMissingTrackPlaysOnceItsFileArrives) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("music-arrives-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "SoundManager/Music");
  fs::copy_file(fs::path(FLIGHTLINE_ASSET_DIR) / "SoundManagerSettings.json",
                dir / "SoundManagerSettings.json");
  {
    // SoundScene is used directly because the asset root has to be changed before the manager is
    // first asked for.
    SoundScene s;
    s.scene.time().speed = 0.0f;
    auto& assets = s.scene.System<engine::Assets>();
    assets.SetRoot(dir);
    SoundManager::PlayMusic("Swinging Pants");
    engine::AudioSource* music = s.Manager().music()->Source.Get();
    ASSERT_NE(music, nullptr);
    s.Frames(150);  // its fade-in ran out silently
    EXPECT_FALSE(music->clip);
    fs::copy_file(fs::path(FLIGHTLINE_ASSET_DIR) / "SoundManager/Music/Swinging Pants.wav",
                  dir / "SoundManager/Music/Swinging Pants.wav");
    // The file is on disk, but the manager looks again only after NoteArrived, so these two frames
    // must change nothing.
    s.Frames(2);
    EXPECT_FALSE(music->clip);  // nothing said the files came
    assets.NoteArrived();
    s.Frames(1);
    ASSERT_TRUE(music->clip);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(s.Manager().music()->FadingIn);
    // The fade starts over when the clip arrives; carrying on from the finished silent fade would
    // bring the track in at full level.
    EXPECT_LT(music->volume, 0.05f);
    float target = s.Manager().GetSettings().GetMusicVolumeCorrected();
    s.Frames(150);
    EXPECT_FLOAT_EQ(music->volume, target);
    EXPECT_GT(s.PeakOver(60), 0.1f);
  }
  fs::remove_all(dir);
}

TEST(SoundManagerMusicTest, SettingTheVolumeEndsAFadeInAtOnce) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  s.Seconds(0.5f);
  SoundManager::SetMusicVolume(0.5f);
  float corrected = s.Manager().GetSettings().GetMusicVolumeCorrected();
  // The target was taken at the initial stored volume of 1, so a stored volume of 0.5 gives half
  // of it, whatever the correction is.
  EXPECT_FLOAT_EQ(corrected, 0.5f * s.target);
  EXPECT_FALSE(s.Manager().music()->FadingIn);
  EXPECT_FLOAT_EQ(s.Current()->volume, corrected);
  // A fade still running would pull the volume away from the new level during this second.
  s.Seconds(1.0f);
  EXPECT_FLOAT_EQ(s.Current()->volume, corrected);
  EXPECT_FLOAT_EQ(s.stored.GetFloat("SM_MusicVolume"), 0.5f);
}

TEST(SoundManagerMusicTest, MuteReachesTheCurrentTrackOnly) {
  MusicScene s;
  SoundManager::PlayMusic("backgroundMusic");
  s.Seconds(0.5f);
  engine::Handle<engine::AudioSource> old(s.Current());
  SoundManager::PlayMusic("Swinging Pants");
  SoundManager::SetMusicMuted(true);
  EXPECT_TRUE(s.Current()->mute);
  EXPECT_FALSE(old->mute);
  // The new track takes over the stored mute when it is created, without another call to
  // SetMusicMuted.
  SoundManager::PlayMusic("backgroundMusic");
  EXPECT_TRUE(s.Current()->mute);
  EXPECT_EQ(s.stored.GetInt("SM_MusicMute"), 1);
}

TEST(SoundManagerMusicTest, TheMusicIsHeard) {
  MusicScene s;
  SoundManager::PlayMusic("Swinging Pants");
  s.Seconds(2.5f);
  EXPECT_GT(s.PeakOver(60), 0.1f);
}

}  // namespace
}  // namespace game
