/*
 * Exercises the life of sound effects in the manager, from PlaySound through loading, playing and
 * stopping to the clean-up that runs with the frames. A played sound is a shared handle whose
 * IsValid turns false once the manager refuses or removes it, so the tests keep handles and step
 * frames to see the change. Named sounds take turns through one loading flag unless their clip is
 * registered, while Tone clips need no loading. Volume, mute and pause are set on the manager and
 * read back from the individual sources.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "tests/game/audio/SoundTestSupport.h"

namespace game {
namespace {

using test::SoundScene;
using test::Tone;

TEST(SoundManagerTest, MadeOnFirstUseAndRegisteredOnce) {
  SoundScene s;
  SoundManager* manager = SoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->object().name(), "SoundManager (singleton)");
  EXPECT_EQ(SoundManager::Instance(), manager);
  // A second manager placed in the scene removes itself and changes nothing.
  auto* second = s.scene.CreateObject("another")->Add<SoundManager>();
  ASSERT_NE(second, nullptr);
  s.Frames(1);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(s.scene.FindRoot("another"), nullptr);
  EXPECT_TRUE(SoundManager::IsValid());
}

TEST(SoundManagerTest, TenClicksInOneFrameTheTenthRefused) {
  SoundScene s;
  std::vector<SoundManager::Sound> clicks;
  for (int i = 0; i < 10; ++i) clicks.push_back(SoundManager::PlaySound("buttonClick"));
  // Nine sounds of one name are accepted and the tenth is refused with a handle that is not null
  // but has no source.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(clicks[i]->IsValid) << i;
  EXPECT_FALSE(clicks[9]->IsValid);
  EXPECT_FALSE(clicks[9]->Source);
  EXPECT_EQ(s.log.Count("Too much duplicates for sound: buttonClick"), 1);
  EXPECT_EQ(s.Sounds().size(), 9u);
  // Each accepted sound has its own child object and source, set up as a sound effect.
  ASSERT_TRUE(clicks[0]->Source);
  EXPECT_EQ(clicks[0]->Source->object().name(), "Sound: buttonClick");
  EXPECT_EQ(clicks[0]->Source->object().parent(), &s.Manager().object());
  EXPECT_EQ(clicks[0]->Source->priority, 128);
  EXPECT_FALSE(clicks[0]->Source->ignorePause);
  // The refused handle is harmless to use.
  clicks[9]->SetVolume(0.3f).SetLooped().Set3D(true).Stop();
  // The volume is kept in the handle itself, so it can be read back even without a source.
  EXPECT_FLOAT_EQ(clicks[9]->GetVolume(), 0.3f);
}

TEST(SoundManagerTest, SeventeenSoundsThenOneCleanedUpAFrame) {
  SoundScene s;
  std::vector<SoundManager::Sound> sounds;
  // Different names keep the limit on duplicates out of the way, as one name would be refused
  // after nine. At 5 s each, none of the tones ends by itself during the test.
  for (int i = 0; i < 17; ++i)
    sounds.push_back(SoundManager::PlaySound(Tone("tone" + std::to_string(i), 5.0f)));
  for (auto& sound : sounds) EXPECT_TRUE(sound->IsValid);
  EXPECT_EQ(sounds[4]->Name, "tone4");

  // Seventeen sounds fill the manager, so the eighteenth is refused whatever its name.
  auto refused = SoundManager::PlaySound("buttonClick");
  EXPECT_FALSE(refused->IsValid);
  EXPECT_EQ(s.log.Count("Too much sounds"), 1);

  // Stopped sounds drain one a frame, oldest first; each frees one place.
  sounds[3]->Stop();
  sounds[8]->Stop();
  // Both are stopped, but one frame removes just the older one and leaves 16. The click then takes
  // the free place and getStar is refused again, until the next frame removes the second stopped
  // sound.
  s.Frames(1);
  EXPECT_FALSE(sounds[3]->IsValid);
  EXPECT_TRUE(sounds[8]->IsValid);
  EXPECT_EQ(s.Sounds().size(), 16u);
  EXPECT_TRUE(SoundManager::PlaySound("buttonClick")->IsValid);
  EXPECT_FALSE(SoundManager::PlaySound("getStar")->IsValid);
  EXPECT_EQ(s.log.Count("Too much sounds"), 2);
  s.Frames(1);
  EXPECT_FALSE(sounds[8]->IsValid);
  EXPECT_EQ(s.Sounds().size(), 16u);
}

TEST(SoundManagerTest, EmptyNameRefused) {
  SoundScene s;
  auto sound = SoundManager::PlaySound("");
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->IsValid);
  EXPECT_TRUE(s.log.Contains("Sound null or empty"));
  EXPECT_TRUE(s.Sounds().empty());
}

TEST(SoundManagerTest, FinishedSoundsAreCleanedUpAndTheirObjectsGo) {
  SoundScene s;
  auto sound = SoundManager::PlaySound(Tone("short", 0.05f));
  engine::SceneObject* object = &sound->Source->object();
  // The handle is taken while the object exists, since the sound gives up its validity before the
  // test looks at the object again.
  engine::Handle<engine::SceneObject> handle(object);
  int frames = s.FramesUntil([&] { return !sound->IsValid; });
  // 0.05 s of clip is three frames of mixing, then one frame for the clean-up.
  EXPECT_GE(frames, 3);
  EXPECT_LE(frames, 5);
  // The object may outlast the sound's validity by a frame, so one more is run before checking
  // that it is gone.
  s.Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(s.Sounds().empty());
}

TEST(SoundManagerTest, NamedSoundsLoadOneAtATime) {
  SoundScene s;
  auto first = SoundManager::PlaySound("explosion_1");
  auto second = SoundManager::PlaySound("explosion_2");
  EXPECT_TRUE(first->IsLoading);
  // The first sound holds the loading flag and the second waits for it, though both report that
  // they are loading.
  EXPECT_TRUE(first->IsPossessedLoading);
  EXPECT_TRUE(second->IsLoading);
  EXPECT_FALSE(second->IsPossessedLoading);
  EXPECT_TRUE(s.Manager().loadingInProgress());

  // The value -1 stands for not started yet, so the first frame in which each plays is recorded
  // once and the loop can end early.
  int firstPlays = -1, secondPlays = -1;
  for (int frame = 1; frame <= 30 && secondPlays < 0; ++frame) {
    s.Frames(1);
    if (firstPlays < 0 && first->Source->isPlaying()) firstPlays = frame;
    if (secondPlays < 0 && second->Source->isPlaying()) secondPlays = frame;
  }
  ASSERT_GT(firstPlays, 0);
  ASSERT_GT(secondPlays, 0);
  EXPECT_LT(firstPlays, secondPlays);
  EXPECT_FALSE(s.Manager().loadingInProgress());
  ASSERT_TRUE(second->Source->clip);
  EXPECT_EQ(second->Source->clip->name(), "explosion_2");
  // Loaded this way, a clip is not registered: the next play loads again.
  EXPECT_TRUE(SoundManager::PlaySound("explosion_1")->IsLoading);
}

TEST(SoundManagerTest, StoppingALoadingSoundReleasesTheLoadingFlag) {
  SoundScene s;
  auto loading = SoundManager::PlaySound("explosion_arrow");
  auto waiting = SoundManager::PlaySound("getStar");
  // Stopping the sound that holds the flag must release it at once; otherwise the waiting sound
  // would never get its turn.
  loading->Stop();
  EXPECT_FALSE(loading->IsLoading);
  EXPECT_FALSE(s.Manager().loadingInProgress());
  s.Frames(1);
  EXPECT_FALSE(loading->IsValid);
  // How far the waiting sound gets in one frame is left open: it may still be loading or may
  // already play.
  EXPECT_TRUE(waiting->IsPossessedLoading || waiting->Source->isPlaying());
  EXPECT_GT(s.FramesUntil([&] { return waiting->Source->isPlaying(); }), 0);
}

TEST(SoundManagerTest, AMissingSoundStaysSilentAndIsCleanedUp) {
  SoundScene s;
  auto sound = SoundManager::PlaySound("no_such_sound");
  // That the file is missing shows up only when loading is tried, so the handle is valid at first
  // and is cleaned up later like a finished sound.
  EXPECT_TRUE(sound->IsValid);
  EXPECT_GT(s.FramesUntil([&] { return !sound->IsValid; }, 10), 0);
  EXPECT_TRUE(s.log.Contains("Sound not loaded: no_such_sound"));
}

TEST(SoundManagerTest, RegisteredClipsCountTheirLevels) {
  SoundScene s;
  const auto& clips = s.Manager().preloadedClips();
  SoundManager::LoadSound("phaserUp1");
  // Registering again adds a level instead of a second entry, so each LoadSound needs its own
  // UnloadSound: 2, then 1, then the entry is removed.
  SoundManager::LoadSound("phaserUp1");
  ASSERT_TRUE(clips.contains("phaserUp1"));
  EXPECT_EQ(clips.at("phaserUp1").level, 2);
  // A registered clip plays in the same frame, without loading.
  auto sound = SoundManager::PlaySound("phaserUp1");
  EXPECT_FALSE(sound->IsLoading);
  EXPECT_TRUE(sound->Source->isPlaying());

  SoundManager::UnloadSound("phaserUp1");
  ASSERT_TRUE(clips.contains("phaserUp1"));
  EXPECT_EQ(clips.at("phaserUp1").level, 1);
  SoundManager::UnloadSound("phaserUp1");
  EXPECT_FALSE(clips.contains("phaserUp1"));

  SoundManager::LoadSound("getStar");
  SoundManager::LoadSound("getStar");
  // The second argument removes the entry whatever its level, here from 2 in a single call.
  SoundManager::UnloadSound("getStar", true);
  EXPECT_FALSE(clips.contains("getStar"));

  SoundManager::LoadSound("no_such_sound");
  EXPECT_FALSE(clips.contains("no_such_sound"));
  // Unloading a name that is not registered has to pass without effect.
  SoundManager::UnloadSound("never_registered");
}

TEST(SoundManagerTest, TheGlobalPauseHoldsPausableSoundsOnly) {
  SoundScene s;
  auto pausable = SoundManager::PlaySound(Tone("game", 2.0f));
  auto ui = SoundManager::PlaySoundUI(Tone("ui", 2.0f));
  EXPECT_TRUE(ui->Source->ignorePause);
  SoundManager::Pause();
  EXPECT_TRUE(s.audio.paused());
  // Stopping the sources directly makes both sounds look finished. During the pause a silent
  // pausable sound cannot be told from a held one, so it stays valid, while the interface sound is
  // cleaned up as usual.
  pausable->Source->Stop();
  ui->Source->Stop();
  s.Frames(3);
  EXPECT_TRUE(pausable->IsValid);
  EXPECT_FALSE(ui->IsValid);
  SoundManager::UnPause();
  s.Frames(1);
  EXPECT_FALSE(pausable->IsValid);
}

TEST(SoundManagerTest, StopAllPausableSoundsSparesInterfaceSounds) {
  SoundScene s;
  auto game = SoundManager::PlaySound(Tone("game", 2.0f));
  auto ui = SoundManager::PlaySoundUI(Tone("ui", 2.0f));
  // This one has not started yet, so stopping it has to cancel its loading and free the flag for
  // later sounds.
  auto loading = SoundManager::PlaySound("explosion_2");
  SoundManager::StopAllPausableSounds();
  EXPECT_FALSE(game->Source->isPlaying());
  EXPECT_TRUE(ui->Source->isPlaying());
  EXPECT_FALSE(loading->IsLoading);
  EXPECT_FALSE(s.Manager().loadingInProgress());
}

TEST(SoundManagerTest, DelayedSoundsCountScaledOrRealTime) {
  SoundScene s;
  // With game time stopped, the sound whose last argument is true waits indefinitely, while the
  // other counts real time.
  s.scene.time().speed = 0.0f;
  SoundManager::PlaySoundWithDelay("getStar", 0.5f, true);
  SoundManager::PlaySoundWithDelay("explosion_1", 0.5f, false);
  // A name counts as soon as its sound is in the manager's list, even if it is still loading.
  auto playing = [&](const std::string& name) {
    for (auto& sound : s.Sounds())
      if (sound->Name == name) return true;
    return false;
  };
  // At 1/60 s a frame, 29 frames are about 0.483 s and 31 about 0.517 s, on either side of the 0.5
  // s delay.
  s.Frames(29);
  EXPECT_FALSE(playing("explosion_1"));
  s.Frames(2);
  EXPECT_TRUE(playing("explosion_1"));
  s.Frames(240);
  EXPECT_FALSE(playing("getStar"));
  // Game time moving again lets the pausable one go.
  s.scene.time().speed = 1.0f;
  // The delay needs about 30 frames of moving game time, so the limit of 40 leaves some slack.
  EXPECT_GT(s.FramesUntil([&] { return playing("getStar"); }, 40), 0);
}

TEST(SoundManagerTest, SoundMuteReachesEverySoundNowAndLater) {
  SoundScene s;
  auto before = SoundManager::PlaySound("buttonClick");
  SoundManager::SetSoundMuted(true);
  EXPECT_TRUE(SoundManager::GetSoundMuted());
  EXPECT_TRUE(before->Source->mute);
  // A sound created under mute has to pick the setting up by itself, as the setter reached just
  // those that existed then.
  auto after = SoundManager::PlaySound("buttonClick");
  EXPECT_TRUE(after->Source->mute);
  EXPECT_EQ(s.stored.GetInt("SM_SoundMute"), 1);
  SoundManager::SetSoundMuted(false);
  EXPECT_FALSE(before->Source->mute);
  EXPECT_EQ(s.stored.GetInt("SM_SoundMute", -1), 0);
}

TEST(SoundManagerTest, OwnVolumeTimesTheSoundVolume) {
  SoundScene s;
  auto sound = SoundManager::PlaySound(Tone("tone", 2.0f));
  sound->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(sound->Source->volume, 0.5f);
  SoundManager::SetSoundVolume(0.5f);
  // The source gets the product of both volumes: 0.5 times 0.5 is 0.25, and later 0.5 times 3 is
  // 1.5. These plain numbers hold while the shipped record's sound correction is 1.
  EXPECT_FLOAT_EQ(sound->Source->volume, 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(s.stored.GetFloat("SM_SoundVolume"), 0.5f);
  // Later sounds start at the current volume; nothing is clamped.
  EXPECT_FLOAT_EQ(SoundManager::PlaySound(Tone("later", 1.0f))->Source->volume, 0.5f);
  SoundManager::SetSoundVolume(3.0f);
  EXPECT_FLOAT_EQ(sound->Source->volume, 1.5f);
}

TEST(SoundManagerTest, AttachedSoundsFollowTheirObjectAfterEachFrame) {
  SoundScene s;
  engine::SceneObject* target = s.scene.CreateObject("target");
  target->transform.SetPosition({3.0f, 0.0f, 4.0f});
  auto sound = SoundManager::PlaySound(Tone("tone", 2.0f));
  sound->Set3D(true).AttachToObject(target->transform);
  EXPECT_FLOAT_EQ(sound->Source->positional, 1.0f);
  // Attaching places the source at the target at once, before any frame has run; later moves are
  // followed at each frame.
  EXPECT_EQ(sound->Source->transform().position(), engine::Vec3(3.0f, 0.0f, 4.0f));
  target->transform.SetPosition({-2.0f, 1.0f, 0.0f});
  s.Frames(1);
  EXPECT_EQ(sound->Source->transform().position(), engine::Vec3(-2.0f, 1.0f, 0.0f));
  // When the target is gone the sound keeps its last position and must not reach for the destroyed
  // transform.
  s.scene.Destroy(target);
  s.Frames(2);
  EXPECT_EQ(sound->Source->transform().position(), engine::Vec3(-2.0f, 1.0f, 0.0f));
}

TEST(SoundManagerTest, AfterTheManagerIsDestroyedNothingIsHandedOut) {
  SoundScene s;
  // Manager() creates the manager first, so this is a manager that existed and was destroyed, not
  // one that was never made.
  s.scene.Destroy(&s.Manager().object());
  s.Frames(1);
  EXPECT_FALSE(SoundManager::IsValid());
  // Clearing the log ties the message below to the calls that follow.
  s.log.Clear();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_TRUE(
      s.log.Contains("[Singleton] Instance 'SoundManager' already destroyed on application "
                     "quit. Won't create again - returning null."));
  // This is a null pointer, unlike the invalid handle of a refused sound, so callers cannot chain
  // calls on it once the manager is gone.
  EXPECT_EQ(SoundManager::PlaySound("buttonClick"), nullptr);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0.0f);
  EXPECT_FALSE(SoundManager::GetSoundMuted());
  // Calls that return nothing have to pass quietly, and the last check shows that none of them
  // made a new manager.
  SoundManager::PlayMusic("backgroundMusic");
  SoundManager::UnloadSound("buttonClick");
  EXPECT_EQ(s.scene.FindRoot("SoundManager (singleton)"), nullptr);
}

TEST(SoundManagerTest, TheSynthesisedClickIsHeard) {
  SoundScene s;
  SoundManager::PlaySoundUI("buttonClick");
  // Measures the mixed output, so it also covers the path from the source to the mixer, which the
  // state checks in the other tests do not.
  EXPECT_GT(s.PeakOver(6), 0.2f);
}

}  // namespace
}  // namespace game
