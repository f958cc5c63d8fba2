// What the silent device mixes: gains, mute, loops, the global pause, panning, groups, voices.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/Ears.h"
#include "engine/audio/internal/AudioDecode.h"
#include "engine/audio/internal/Mixer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Plays clips whose samples are known through a scene with a silent device, runs whole frames and
// checks the block mixed last. A constant clip shows the gain at work; a ramp clip of n frames
// holds (i + 1) / n at frame i, so a sample also tells the playback position. One step is 1/60 s,
// or 800 frames at 48000 Hz. What a test sets between two steps is heard in the next block, where
// gains slide to their new value, so checks after a change often read the block's last frame. The
// bit-for-bit test drives a Mixer directly, with no scene.
TEST(Mix, FrameMixesTheFramesDurationAtTheMixersRate) {
  AudioScene a;
  a.Frames(1);
  EXPECT_EQ(a.Block().size(), 2u * kFramesPerStep);
  // 0.01 s at 48000 Hz is 480 frames, each a left and a right sample.
  a.scene.RunFrame(0.01f);
  EXPECT_EQ(a.Block().size(), 2u * 480);
}

TEST(Mix, VolumeScalesTheAmplitude) {
  for (float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
    SCOPED_TRACE(volume);
    AudioScene a;
    AudioSource* s = a.Source(ConstantClip(0.8f, 48000));
    s->volume = volume;
    s->Play();
    a.Frames(1);
    EXPECT_FLOAT_EQ(Peak(a.Block(), 0), 0.8f * volume);
    EXPECT_FLOAT_EQ(Peak(a.Block(), 1), 0.8f * volume);
    // The peak could come from a single sample; the last frame shows that the gain still holds at
    // the block's end.
    EXPECT_FLOAT_EQ(a.Left(kFramesPerStep - 1), 0.8f * volume);
  }
}

TEST(Mix, MuteGivesZerosWhileThePlaybackGoesOn) {
  AudioScene a;
  // 1600 frames last two blocks of 800, so the source plays after the first and has ended after
  // the second.
  AudioSource* s = a.Source(ConstantClip(0.8f, 1600));
  s->mute = true;
  s->Play();
  a.Frames(1);
  EXPECT_EQ(Peak(a.Block(), 0), 0.0f);
  EXPECT_EQ(Peak(a.Block(), 1), 0.0f);
  EXPECT_TRUE(s->isPlaying());
  a.Frames(1);
  EXPECT_FALSE(s->isPlaying()) << "a muted source still runs through its clip";
}

TEST(Mix, ClipStopsExactlyWhenItRunsOut) {
  AudioScene a;
  AudioSource* s = a.Source(RampClip(1600));  // two frames long
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  a.Frames(1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(a.Left(0), 1.0f / 1600);
  a.Frames(1);
  EXPECT_FALSE(s->isPlaying()) << "the frame that mixed the last sample ends it";
  EXPECT_FLOAT_EQ(a.Left(kFramesPerStep - 1), 1.0f);
  a.Frames(1);
  EXPECT_EQ(Peak(a.Block(), 0), 0.0f);
}

TEST(Mix, LoopedClipWrapsToItsStart) {
  AudioScene a;
  // Shorter than a block, so the wrap falls inside the first one: output frame 700 is clip frame 0
  // again, and 799 is clip frame 99, worth 100 / 700.
  AudioSource* s = a.Source(RampClip(700));
  s->loop = true;
  s->Play();
  a.Frames(1);
  EXPECT_FLOAT_EQ(a.Left(699), 1.0f);
  EXPECT_FLOAT_EQ(a.Left(700), 1.0f / 700) << "after the last frame comes the first again";
  EXPECT_FLOAT_EQ(a.Left(799), 100.0f / 700);
  a.Frames(10);
  EXPECT_TRUE(s->isPlaying());
  // The eleventh block begins 8000 frames in: 8000 mod 700 = 300.
  EXPECT_FLOAT_EQ(a.Left(0), 301.0f / 700);
}

TEST(Mix, StopSilencesFromTheNextBlock) {
  AudioScene a;
  AudioSource* s = a.Source(ConstantClip(0.5f, 48000));
  s->Play();
  a.Frames(1);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  a.Frames(1);
  EXPECT_EQ(Peak(a.Block(), 0), 0.0f);
}

TEST(Mix, GlobalPauseHoldsPausableSourcesOnly) {
  AudioScene a;
  AudioSource* pausable = a.Source(RampClip(4800), "pausable");
  AudioSource* ui = a.Source(ConstantClip(0.25f, 48000), "ui");
  ui->ignorePause = true;
  pausable->Play();
  ui->Play();
  a.Frames(1);
  // The pausable ramp has reached its 800th frame here, so this is 800 / 4800 + 0.25.
  const float lastBeforePause = a.Left(kFramesPerStep - 1);  // ramp + 0.25

  a.audio.SetPaused(true);
  // Had the ramp gone on during these three frames, it would stand 2400 frames further when the
  // pause ends, and the check on the next ramp step below would fail.
  a.Frames(3);
  EXPECT_FLOAT_EQ(Peak(a.Block(), 0), 0.25f) << "only the source that ignores the pause sounds";
  EXPECT_TRUE(pausable->isPlaying());
  EXPECT_TRUE(ui->isPlaying());

  a.audio.SetPaused(false);
  a.Frames(1);
  EXPECT_FLOAT_EQ(a.Left(0), lastBeforePause + 1.0f / 4800)
      << "the held source goes on from where the pause caught it";
}

TEST(Mix, PausedSourceDoesNotRunOutDuringThePause) {
  AudioScene a;
  // Exactly one block long: if the pause let it advance, it would end in the first of the five
  // paused frames. Play during the pause is accepted and counts as playing.
  AudioSource* s = a.Source(ConstantClip(0.5f, 800));
  a.audio.SetPaused(true);
  s->Play();
  a.Frames(5);
  EXPECT_TRUE(s->isPlaying());
  a.audio.SetPaused(false);
  a.Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(Peak(a.Block(), 0), 0.5f);
}

// The source's place is an offset from the listener and the yaw is in degrees. The expected left
// and right are samples of a 0.5 clip, so 0.5 means full gain.
struct PanCase {
  const char* what;
  Vec3 source;
  float listenerYaw;
  float blend;
  float left, right;
};

TEST(Mix, SpatialBlendPansAndAttenuatesAroundTheListener) {
  // The half blend mixes the plain and the positioned gain equally: to the right these are 1 and 0
  // for the left ear, 1 and 1 for the right, which gives 0.5 * 0.5 = 0.25 and 0.5 * 1 = 0.5.
  const PanCase cases[] = {
      {"plain source ignores its position", {5, 0, 0}, 0, 0.0f, 0.5f, 0.5f},
      {"full blend, to the right", {1, 0, 0}, 0, 1.0f, 0.0f, 0.5f},
      {"full blend, to the left", {-1, 0, 0}, 0, 1.0f, 0.5f, 0.0f},
      {"ahead: both ears", {0, 0, 1}, 0, 1.0f, 0.5f, 0.5f},
      {"twice the min distance: half as loud", {0, 0, 2}, 0, 1.0f, 0.25f, 0.25f},
      {"listener turned round: right becomes left", {1, 0, 0}, 180, 1.0f, 0.5f, 0.0f},
      {"half blend, to the right", {1, 0, 0}, 0, 0.5f, 0.25f, 0.5f},
  };
  for (const PanCase& c : cases) {
    SCOPED_TRACE(c.what);
    AudioScene a;
    SceneObject* ears = a.scene.CreateObject("ears");
    ears->Add<Ears>();
    // Away from the origin, so that a pan worked out from the source's world position instead of
    // its offset would fail.
    ears->transform.SetPosition({10, 0, 10});
    ears->transform.SetEulerAngles({0, c.listenerYaw, 0});
    AudioSource* s = a.Source(ConstantClip(0.5f, 48000));
    s->positional = c.blend;
    s->transform().SetPosition(ears->transform.position() + c.source);
    s->Play();
    a.Frames(1);
    EXPECT_NEAR(a.Left(0), c.left, 1e-5f);
    EXPECT_NEAR(a.Right(0), c.right, 1e-5f);
  }
}

TEST(Mix, MixerGroupGainApplies) {
  AudioScene a;
  auto master = std::make_shared<MixGroup>(MixGroup{"Master", 0.5f, false, nullptr});
  auto sfx = std::make_shared<MixGroup>(MixGroup{"Sound", 0.5f, false, master});
  AudioSource* grouped = a.Source(ConstantClip(0.8f, 48000));
  grouped->mixGroup = sfx;
  grouped->Play();
  a.Frames(1);
  // 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(a.Left(0), 0.2f) << "the group's gain times its parent's";

  sfx->mute = true;
  a.Frames(1);
  // The mute arrives as a gain slide, so only the end of the block is sure to be silent.
  EXPECT_FLOAT_EQ(a.Left(kFramesPerStep - 1), 0.0f);
}

TEST(Mix, GainChangesSlideInsteadOfStepping) {
  AudioScene a;
  AudioSource* s = a.Source(ConstantClip(1.0f, 48000));
  s->Play();
  a.Frames(1);
  // The first block ran at full volume, so the slide starts from 1 at the next block's first frame
  // and must reach exactly 0 after kRampFrames.
  s->volume = 0.0f;
  a.Frames(1);
  EXPECT_GT(a.Left(0), 0.9f);
  EXPECT_LT(a.Left(Mixer::kRampFrames / 2), 0.6f);
  EXPECT_EQ(a.Left(Mixer::kRampFrames), 0.0f);
}

TEST(Mix, LeastImportantSourceIsDroppedWhenVoicesRunOut) {
  AudioScene a;
  a.audio.SetVoiceCount(2);
  AudioSource* music = a.Source(ConstantClip(0.1f, 48000), "music");
  AudioSource* hit = a.Source(ConstantClip(0.2f, 48000), "hit");
  AudioSource* ambience = a.Source(ConstantClip(0.4f, 48000), "ambience");
  // A lower number matters more. The sources start in the opposite order below, so that starting
  // first can't be what keeps a voice.
  music->priority = 0;
  hit->priority = 128;
  ambience->priority = 256;
  ambience->Play();
  hit->Play();
  music->Play();
  a.Frames(1);
  EXPECT_FLOAT_EQ(a.Left(0), 0.3f) << "music and the hit are heard; the ambience is not";
  EXPECT_TRUE(ambience->isPlaying()) << "a dropped source plays on unheard";

  music->Stop();
  a.Frames(1);
  // 0.2 + 0.4, read at the last frame, when any slide from the change of voices is over.
  EXPECT_FLOAT_EQ(a.Left(kFramesPerStep - 1), 0.6f) << "a freed voice takes the ambience back";
}

TEST(Mix, EqualPrioritiesKeepTheEarlierSource) {
  AudioScene a;
  a.audio.SetVoiceCount(1);
  AudioSource* first = a.Source(ConstantClip(0.1f, 48000), "first");
  AudioSource* second = a.Source(ConstantClip(0.2f, 48000), "second");
  first->Play();
  a.Frames(1);
  second->Play();
  a.Frames(1);
  EXPECT_FLOAT_EQ(a.Left(0), 0.1f);
}

TEST(Mix, ClipAtAnotherRateKeepsItsDuration) {
  AudioScene a;
  // 400 frames at 24000 Hz fill the 800 output frames of one block.
  AudioSource* s = a.Source(ConstantClip(0.5f, 400, 24000));  // 1/60 s at 24 kHz
  s->Play();
  a.Frames(1);
  EXPECT_FALSE(s->isPlaying());
  // Output frame 798 falls on clip position 399, the last clip frame; 799 would fall at 399.5,
  // past it.
  EXPECT_FLOAT_EQ(a.Left(kFramesPerStep - 2), 0.5f);
}

// A 16-bit clip kept as its integers mixes exactly as its float samples did: at the mixer's
// rate and another, one and two channels, through gain slides and loops.
TEST(Mix, SixteenBitSamplesMixBitForBitAsTheirFloats) {
  for (int channels : {1, 2}) {
    for (int rate : {48000, 44100}) {
      SCOPED_TRACE(testing::Message() << channels << " channels at " << rate);
      auto ints = std::make_shared<AudioData>();
      ints->channels = channels;
      ints->frequency = rate;
      // The extremes, zero and the smallest steps either side of it come first; the rest is
      // pseudo-random.
      ints->pcm16 = {-32768, 32767, 0, -1, 1};
      uint32_t x = 12345;
      while (ints->pcm16.size() < 3000u * channels) {
        // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same samples on every
        // run. The upper half is taken because the low bits of such a generator repeat after short
        // periods.
        x = x * 1664525u + 1013904223u;
        ints->pcm16.push_back(static_cast<int16_t>(x >> 16));
      }
      auto floats = std::make_shared<AudioData>();
      floats->channels = channels;
      floats->frequency = rate;
      // Exact: a 16-bit integer fits a float's significand, and dividing by a power of two changes
      // only the exponent. Any difference in the output therefore comes from the mixing.
      for (int16_t v : ints->pcm16) floats->samples.push_back(v / 32768.0f);

      // Eight blocks of 700 are 5600 output frames, which pass the end of the 3000-frame clip at
      // both rates: at 44100 Hz they cover 5145 clip frames. The output is stereo for mono clips
      // too.
      auto mix = [](std::shared_ptr<const AudioData> data) {
        Mixer mixer;
        VoiceParams p;
        p.loop = true;
        p.gainLeft = 0.7f;
        p.gainRight = 0.3f;
        VoiceId voice = mixer.Start(std::move(data), p);
        std::vector<float> out, block(2 * 700);
        for (int b = 0; b < 8; ++b) {
          if (b == 3) {  // a slide
            p.gainLeft = 0.2f;
            p.gainRight = 0.9f;
            mixer.Update(voice, p);
          }
          mixer.Mix(block.data(), 700);
          out.insert(out.end(), block.begin(), block.end());
        }
        return out;
      };
      const std::vector<float> a = mix(ints), b = mix(floats);
      ASSERT_EQ(a.size(), b.size());
      // Compares bytes, since == on floats would let 0.0 pass for -0.0.
      EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    }
  }
}

TEST(Mix, SameRunGivesTheSameSamples) {
  auto run = [] {
    AudioScene a;
    a.device.SetRecording(true);
    AudioSource* s = a.Source(RampClip(3000));
    s->positional = 1.0f;
    s->loop = true;
    s->Play();
    for (int i = 0; i < 30; ++i) {
      s->transform().SetPosition({std::sin(i * 0.3f) * 4, 0, 2});
      s->volume = 0.5f + 0.5f * std::cos(i * 0.2f);
      a.Frames(1);
    }
    // Returned by value, as the scene and its device end with this lambda.
    return a.device.recording();
  };
  EXPECT_EQ(run(), run());
}

// A device nobody listens to only moves the voices on; whenever mixing starts, what follows is
// sample for sample what a device that mixed all along makes: ends, loops, slides and
// unheard voices included.
TEST(Mix, UnmixedFramesLeaveTheSameSoundState) {
  // After 40 frames, 32000 output frames have passed. The looping ramp then stands at 32000 mod
  // 3000 = 2000; the 44100 Hz clip has covered 29400 of its frames and stands at 29400 mod 4000 =
  // 1400. The unheard clip of 9000 frames ran out in the twelfth frame.
  auto run = [](bool mixAllAlong, std::vector<bool>& playing) {
    AudioScene a;
    a.device.SetMixing(mixAllAlong);
    a.audio.SetVoiceCount(2);  // the third source plays on unheard
    AudioSource* looping = a.Source(RampClip(3000), "looping");
    looping->loop = true;
    AudioSource* other = a.Source(ConstantClip(0.3f, 4000, 44100), "other rate");
    other->loop = true;
    AudioSource* once = a.Source(ConstantClip(0.2f, 9000), "once");
    for (AudioSource* s : {looping, other, once}) s->Play();
    for (int i = 0; i < 40; ++i) {
      looping->volume = 0.5f + 0.5f * std::cos(i * 0.4f);  // slides on every frame
      if (i == 20) other->volume = 0.25f;
      a.Frames(1);
    }
    // Taken before mixing is switched on, so it shows the state that the unmixed frames alone
    // left.
    playing = {looping->isPlaying(), other->isPlaying(), once->isPlaying()};
    a.device.SetMixing(true);
    a.device.SetRecording(true);
    a.Frames(10);
    return a.device.recording();
  };
  std::vector<bool> mixedPlaying, movedPlaying;
  std::vector<float> mixed = run(true, mixedPlaying);
  std::vector<float> moved = run(false, movedPlaying);
  EXPECT_EQ(movedPlaying, mixedPlaying);
  // Pins the actual values, since two runs that were wrong in the same way would still agree.
  EXPECT_EQ(mixedPlaying, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(moved, mixed);
}

TEST(Mix, AnUnmixedDeviceMakesNoSamples) {
  // A plain Scene, because this test needs the device as the audio system makes it, with mixing
  // not switched on.
  Scene scene;
  AudioSystem& audio = scene.System<AudioSystem>();
  auto* s = scene.CreateObject("source")->Add<AudioSource>();
  s->clip = ConstantClip(0.5f, 48000);
  s->Play();
  scene.RunFrame(kFrame);
  EXPECT_TRUE(audio.silentDevice()->lastBlock().empty());
  // The count moves on by the frame's 800 frames though no sample was made.
  EXPECT_EQ(audio.silentDevice()->framesMixed(), 800);
}

TEST(Mix, DestroyedSourceFallsSilent) {
  AudioScene a;
  AudioSource* s = a.Source(ConstantClip(0.5f, 48000));
  s->Play();
  a.Frames(1);
  // Takes the whole object with its source, so s must not be used after the next frame.
  a.scene.Destroy(&s->object());
  a.Frames(1);  // removed at this frame's end, before the mix
  EXPECT_EQ(Peak(a.Block(), 0), 0.0f);
}

}  // namespace
}  // namespace engine::test
