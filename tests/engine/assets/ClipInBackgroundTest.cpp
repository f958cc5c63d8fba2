// Clips opened at once with their samples decoded on the loader thread: the format known at
// once, the samples a frame later (headless), playing from then on, faults reported.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDecode.h"
#include "engine/log/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/audio/TestSounds.h"

namespace engine::test {
namespace {

struct ClipInBackground : testing::Test {
  TempFolder folder;
  AudioScene a;
  Assets& resources = a.scene.System<Assets>();
  std::vector<float> tone = Sine(440, 0.5f, 48000, 0.4f);

  void SetUp() override { resources.SetRoot(folder.path()); }
};

TEST_F(ClipInBackground, TheFormatIsThereAtOnceAndTheSamplesAFrameLater) {
  folder.Write("Music/track.wav", MakeWav(tone, 1, 48000));
  auto clip = resources.LoadClipInBackground("Music/track");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "track");
  EXPECT_EQ(clip->loadState(), SampleState::Loading);
  EXPECT_EQ(clip->samples(), static_cast<long>(tone.size()));
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 48000);
  EXPECT_FALSE(clip->data());

  AudioSource* source = a.Source(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  a.Frames(1);  // handed over at the start of this frame, heard in it
  ASSERT_EQ(clip->loadState(), SampleState::Loaded);
  auto whole = resources.Load<AudioClip>("Music/track");
  EXPECT_EQ(clip->data()->samples, whole->data()->samples);
  EXPECT_EQ(clip->data()->pcm16, whole->data()->pcm16);
  EXPECT_NEAR(Peak(a.Block(), 0), 0.4f, 1e-3f);
}

TEST_F(ClipInBackground, MissingIsEmptyAndOtherFormatsLoadInTheCall) {
  LogCapture log;
  EXPECT_FALSE(resources.LoadClipInBackground("Music/none"));
  EXPECT_TRUE(log.Lines().empty());
  folder.Write("Music/vorbis.ogg", MakeOgg(tone, 1, 48000));
  auto ogg = resources.LoadClipInBackground("Music/vorbis");
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->loadState(), SampleState::Loaded);
}

TEST_F(ClipInBackground, DamageIsReportedWhereItIsFound) {
  log::SetStderrEnabled(false);
  LogCapture log;
  // A header that says nothing usable: refused at once, as Load refuses it.
  folder.Write("Music/noise.wav", std::string("RIFF....WAVEjunk"));
  EXPECT_FALSE(resources.LoadClipInBackground("Music/noise"));
  EXPECT_TRUE(log.Contains("noise.wav"));
  // A sound header with a broken chunk after the samples: found when they are decoded.
  std::vector<uint8_t> bytes = MakeWav(tone, 1, 48000);
  const uint8_t tail[] = {'L', 'I', 'S', 'T', 0xff, 0xff, 0, 0};
  bytes.insert(bytes.end(), std::begin(tail), std::end(tail));
  folder.Write("Music/tail.wav", bytes);
  auto clip = resources.LoadClipInBackground("Music/tail");
  ASSERT_TRUE(clip);
  a.Frames(1);
  EXPECT_EQ(clip->loadState(), SampleState::Failed);
  EXPECT_TRUE(log.Contains("tail.wav")) << "the error names the file";
  EXPECT_TRUE(log.Contains("runs past the end"));
  log::SetStderrEnabled(true);
}

TEST_F(ClipInBackground, AReleaseWhileLoadingNeitherWaitsNorTakesTheLateSamples) {
  folder.Write("Music/track.wav", MakeWav(tone, 1, 48000));
  auto clip = resources.LoadClipInBackground("Music/track");
  clip->ReleaseSamples();
  EXPECT_EQ(clip->loadState(), SampleState::Unloaded);
  a.Frames(1);
  EXPECT_EQ(clip->loadState(), SampleState::Unloaded);
  EXPECT_TRUE(clip->LoadSamples());  // from the file again
}

TEST(ClipInBackgroundProbe, AWavHeaderTellsWhatDecodingFinds) {
  std::vector<float> stereo(2 * 1000, 0.25f);
  for (auto [bits, format] : {std::pair{8, 1}, {16, 1}, {24, 1}, {32, 3}}) {
    std::vector<uint8_t> bytes = MakeWav(stereo, 2, 44100, bits, format);
    AudioFormat probed;
    // Only the first bytes are needed; the samples may be missing from them.
    ASSERT_EQ(ProbeWav(std::span(bytes).first(64), bytes.size(), probed), "") << bits;
    DecodeResult whole = DecodeWav(bytes);
    EXPECT_EQ(probed.channels, whole.data->channels);
    EXPECT_EQ(probed.frequency, whole.data->frequency);
    EXPECT_EQ(probed.frames, whole.data->frames());
  }
  std::vector<uint8_t> bytes = MakeWav(stereo, 2, 44100);
  AudioFormat f;
  EXPECT_NE(ProbeWav(bytes, bytes.size() - 10, f).find("truncated"), std::string::npos);
  EXPECT_NE(ProbeWav(std::span(bytes).first(20), bytes.size(), f).find("header"),
            std::string::npos);
}

}  // namespace
}  // namespace engine::test
