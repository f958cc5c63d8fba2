// Clips: decoding WAV and Ogg Vorbis, errors that name what is wrong, and the data's lifecycle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "engine/audio/internal/AudioDecode.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/audio/TestSounds.h"

namespace engine::test {
namespace {

// format is the WAV format tag: 1 for integer PCM, 3 for IEEE float.
struct WavCase {
  int bits;
  int format;
  float tolerance;
};

TEST(Clip, DecodesWavOfEverySampleFormat) {
  // Six interleaved values make three stereo frames; they include silence and the negative limit,
  // -1.
  const std::vector<float> stereo = {0.0f, 0.5f, -0.5f, 0.25f, 0.75f, -1.0f};
  for (WavCase c : {WavCase{8, 1, 1.0f / 100}, WavCase{16, 1, 1e-4f}, WavCase{24, 1, 1e-6f},
                    WavCase{32, 1, 1e-6f}, WavCase{32, 3, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, format " << c.format);
    auto bytes = MakeWav(stereo, 2, 44100, c.bits, c.format);
    DecodeResult r = DecodeAudio(bytes);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->channels, 2);
    EXPECT_EQ(r.data->frequency, 44100);
    // The loop below indexes by the source's length, so a different count has to stop the test
    // here.
    ASSERT_EQ(r.data->sampleCount(), stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i) {
      // 1/128, one step of 8-bit audio, is added for every format: 8-bit samples may be off by
      // about 0.018, 16-bit ones by about 0.0079.
      EXPECT_NEAR(r.data->Sample(i), stereo[i], c.tolerance + 1.0f / 128) << i;
    }
  }
}

TEST(Clip, DecodesOggVorbis) {
  const auto sine = Sine(440.0f, 0.5f, 48000, 0.5f);
  auto bytes = MakeOgg(sine, 1, 48000);
  std::string error;
  auto clip = AudioClip::Decode("tone", "tone.ogg", bytes, nullptr, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 48000);
  EXPECT_EQ(clip->samples(), static_cast<long>(sine.size()));
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
  auto data = clip->data();
  float peak = 0.0f;
  double error2 = 0.0;
  for (size_t i = 0; i < sine.size(); ++i) {
    peak = std::max(peak, std::abs(data->Sample(i)));
    error2 += (data->Sample(i) - sine[i]) * (data->Sample(i) - sine[i]);
  }
  EXPECT_NEAR(peak, 0.5f, 0.05f);
  // Vorbis is lossy, so the samples are judged together by their root mean square error. The
  // tone's own level is about 0.354, and a shift of a single frame would already give about
  // 0.0204, so the limit also catches a decoder that drops or adds a frame at the start.
  EXPECT_LT(std::sqrt(error2 / sine.size()), 0.02) << "the decoded tone follows the original";
}

TEST(Clip, CorruptFilesSayWhatIsWrong) {
  auto wav = MakeWav(std::vector<float>(100, 0.1f), 1, 48000);
  auto ogg = MakeOgg(Sine(440.0f, 0.2f, 48000), 1, 48000);
  // The header still states the full data size, so the last 10 bytes are missed.
  auto truncatedWav = std::vector<uint8_t>(wav.begin(), wav.end() - 10);
  auto truncatedOgg = std::vector<uint8_t>(ogg.begin(), ogg.begin() + ogg.size() / 2);
  // 99 samples divide evenly into 33 frames, which leaves the channel count as the only thing to
  // refuse.
  auto threeChannels = MakeWav(std::vector<float>(99, 0.1f), 3, 48000);
  auto adpcm = wav;
  // The RIFF header takes 12 bytes and the chunk's id and size 8 more, so the tag starts at byte
  // 20.
  adpcm[20] = 2;  // format tag
  auto noFormat = wav;
  // Bytes 12 to 15 are the id of the format chunk. Renaming it keeps the sizes right, so the chunk
  // can be stepped over but no format turns up.
  std::memcpy(noFormat.data() + 12, "junk", 4);
  auto damagedOgg = ogg;
  damagedOgg[damagedOgg.size() - 100] ^= 0x5A;  // inside the audio packets

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "empty"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis file"},
      {"wav cut short", truncatedWav, "data chunk is truncated"},
      {"three channels", threeChannels, "unsupported channel count 3"},
      {"compressed wav", adpcm, "unsupported sample format 2"},
      {"no format chunk", noFormat, "no format chunk"},
      {"ogg cut short", truncatedOgg, "truncated"},
      {"ogg damaged", damagedOgg, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(AudioClip::Decode("x", "x.snd", c.bytes, nullptr, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(Clip, ReleasedDataLoadsAgainFromTheFile) {
  auto wav = MakeWav(std::vector<float>(480, 0.5f), 1, 48000);
  int reads = 0;
  // wav is captured by reference and plays the part of the file: changing it later changes what
  // the next load reads.
  auto reader = [&](std::vector<uint8_t>& bytes, std::string&) {
    ++reads;
    bytes = wav;
    return true;
  };
  std::string error;
  auto clip = AudioClip::Decode("beep", "beep.wav", wav, reader, error);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->loadState(), SampleState::Loaded);
  clip->ReleaseSamples();
  EXPECT_EQ(clip->loadState(), SampleState::Unloaded);
  EXPECT_FALSE(clip->data());
  EXPECT_EQ(clip->samples(), 480) << "what the clip is stays known over a release";
  EXPECT_TRUE(clip->LoadSamples());
  // Decode worked from the bytes it was handed, so the reload is the first call to the reader.
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(clip->loadState(), SampleState::Loaded);

  // 30 bytes end inside the format chunk, whose fields run from byte 20 to 35.
  wav.resize(30);  // the file went bad in between
  clip->ReleaseSamples();
  LogCapture log;
  log::SetStderrEnabled(false);
  EXPECT_FALSE(clip->LoadSamples());
  log::SetStderrEnabled(true);
  EXPECT_EQ(clip->loadState(), SampleState::Failed);
  EXPECT_TRUE(log.Contains("beep.wav")) << "the error names the file";
}

// With no file to read again, a release would lose the samples for good, so it leaves them in
// place.
TEST(Clip, ClipMadeInCodeKeepsItsSamples) {
  auto clip = ConstantClip(0.5f, 100);
  clip->ReleaseSamples();
  EXPECT_EQ(clip->loadState(), SampleState::Loaded);
}

std::shared_ptr<AudioClip> ReleasedClip(const std::vector<uint8_t>& wav) {
  // The reader lives on in the clip and is called after this function returns, when the caller's
  // temporary bytes are gone, so it holds its own copy.
  auto reader = [wav](std::vector<uint8_t>& bytes, std::string&) {
    bytes = wav;
    return true;
  };
  std::string error;
  auto clip = AudioClip::Decode("c", "c.wav", wav, reader, error);
  clip->ReleaseSamples();
  return clip;
}

TEST(Clip, SourceReloadsAClipThatLoadsItsOwnData) {
  AudioScene a;
  AudioSource* s = a.Source(ReleasedClip(MakeWav(std::vector<float>(4800, 0.5f), 1, 48000)));
  s->Play();
  // Loaded before any frame has run: Play itself did the loading, within the call.
  EXPECT_EQ(s->clip->loadState(), SampleState::Loaded);
  a.Frames(1);
  EXPECT_NEAR(a.Left(0), 0.5f, 1e-4f);
}

// With loadsOwnSamples off, Play on a released clip logs an error and leaves the source stopped.
// It is not remembered either: after the owner loads the samples, Play has to be called again.
TEST(Clip, SourceWillNotLoadAClipThatLeavesItToItsOwner) {
  AudioScene a;
  AudioSource* s = a.Source(ReleasedClip(MakeWav(std::vector<float>(4800, 0.5f), 1, 48000)));
  s->clip->loadsOwnSamples = false;
  LogCapture log;
  log::SetStderrEnabled(false);
  s->Play();
  log::SetStderrEnabled(true);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains("not loaded"));
  s->clip->LoadSamples();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST(Clip, BackgroundLoadPlaysOnceTheSamplesAreThere) {
  AudioScene a;
  AudioSource* s = a.Source(ReleasedClip(MakeWav(std::vector<float>(48000, 0.5f), 1, 48000)));
  s->clip->decodeInBackground = true;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The decoder runs in real time, not in frames, hence the 1 ms sleep per round. 600 rounds bound
  // the wait, and the ASSERT after the loop tells a finished load from one that ran out of rounds.
  for (int i = 0; i < 600 && s->clip->loadState() == SampleState::Loading; ++i) {
    // While loading, the source counts as playing but adds only silence.
    EXPECT_EQ(Peak(a.Block(), 0), 0.0f);
    a.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(s->clip->loadState(), SampleState::Loaded);
  // The loop can end before a block with the new samples was mixed, so one more frame runs. The
  // clip lasts 1 s, or 60 blocks of 800 frames, so it has not run out by then.
  a.Frames(1);
  EXPECT_NEAR(Peak(a.Block(), 0), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
