// Checks on the files the synthesiser wrote into the build's assets: no speakers here, so the
// ear's questions become numbers. Is it there, is it audible, does it click, does it loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/synth/Catalogue.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/Wav.h"

namespace synth {
namespace {

// A file that cannot be read is recorded as a failure without stopping the test, because a fatal
// assertion needs a void function. The caller then gets an empty Audio.
Audio Load(const Asset& asset) {
  std::string path = std::string(FLIGHTLINE_ASSET_DIR) + "/" + asset.path;
  std::string error;
  auto audio = ReadWav(path, &error);
  if (!audio) ADD_FAILURE() << error;
  return audio ? *audio : Audio{};
}

Mono Channel(const Audio& a, int channel) {
  Mono out(a.frames());
  for (size_t i = 0; i < out.size(); ++i) out[i] = a.Sample(i, channel);
  return out;
}

// Covers from up to but not including to, which must not pass the end of v. An empty range gives
// 0, since the divisor is held at 1 or more.
double Rms(const Mono& v, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += v[i] * v[i];
  return std::sqrt(sum / std::max<size_t>(to - from, 1));
}

// Full scale (1.0) is 0 dB. The floor turns silence into -180 dB instead of minus infinity, so
// differences of two levels stay finite.
double Db(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

// Crossings of zero per second: a rough pitch for a tone, brightness for noise.
double CrossingRate(const Mono& v, size_t from, size_t to) {
  // Zero counts as positive, so the samples -1, 0, 1 make one crossing and not two.
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0.0f) != (v[i] < 0.0f);
  return n * static_cast<double>(kSampleRate) / (to - from);
}

// The strongest period between 1/2400 s and 1/80 s, by autocorrelation, as a frequency.
double PitchAt(const Mono& v, size_t from) {
  const size_t window = 2048;
  double best = -1.0;
  int bestLag = 0;
  // Reads as far as from + window + kSampleRate / 80, so v must hold that many samples.
  for (int lag = kSampleRate / 2400; lag <= kSampleRate / 80; ++lag) {
    double sum = 0.0, norm = 1e-12;
    for (size_t i = from; i < from + window; ++i) {
      sum += v[i] * v[i + lag];
      norm += v[i + lag] * v[i + lag];
    }
    // Dividing by the shifted window's level stops a louder stretch from winning on loudness
    // alone. The fixed window's level is the same for each lag, so it is left out. On a tie the
    // shorter lag stays, which favours the true period over its multiples.
    if (sum / std::sqrt(norm) > best) {
      best = sum / std::sqrt(norm);
      bestLag = lag;
    }
  }
  return static_cast<double>(kSampleRate) / bestLag;
}

// Share of the energy below 150 Hz.
double LowShare(const Mono& v) {
  // One filter runs through the whole sound in order. Silence ends in 0/0, a NaN, which fails both
  // less-than and greater-than checks.
  Svf low;
  double below = 0.0, all = 0.0;
  for (float x : v) {
    float y = low.Low(x, 150.0f);
    below += y * y;
    all += x * x;
  }
  return below / all;
}

}  // namespace

// GoogleTest finds this through the namespace of Asset, so it has to sit in synth itself and not
// in the unnamed namespace, which is closed around it for that reason.
void PrintTo(const Asset& asset, std::ostream* os) { *os << asset.path; }

namespace {

std::vector<Asset> Only(bool music) {
  std::vector<Asset> out;
  for (const Asset& a : Catalogue())
    if (a.isMusic == music) out.push_back(a);
  return out;
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique
// within a suite, so two assets must not share a name.
std::string NameOf(const testing::TestParamInfo<Asset>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// The fixtures are empty; they are separate types so that each can be given its own list of
// assets.
class EveryAsset : public testing::TestWithParam<Asset> {};
class EveryEffect : public testing::TestWithParam<Asset> {};
class EveryTrack : public testing::TestWithParam<Asset> {};

TEST_P(EveryAsset, IsThereAudibleAndUnclipped) {
  const Asset& asset = GetParam();
  Audio audio = Load(asset);
  // Stops here when loading failed, before the checks below divide by the size.
  ASSERT_GT(audio.frames(), 0u);
  EXPECT_EQ(audio.sampleRate, kSampleRate);
  EXPECT_EQ(audio.channels, asset.isMusic ? 2 : 1);
  for (int c = 0; c < audio.channels; ++c) {
    Mono v = Channel(audio, c);
    float peak = Peak(v);
    EXPECT_GT(peak, 0.3f) << asset.name;
    EXPECT_LT(peak, 0.99f) << asset.name << " would clip";
    EXPECT_GT(Db(Rms(v, 0, v.size())), -36.0) << asset.name << " is too quiet";
    double mean = 0.0;
    for (float x : v) mean += x;
    EXPECT_LT(std::fabs(mean / v.size()), 0.01) << asset.name << " carries a DC offset";
  }
}

// Effects are mono, so channel 0 is the whole sound.
TEST_P(EveryEffect, StartsAndEndsInSilence) {
  const Asset& asset = GetParam();
  Mono v = Channel(Load(asset), 0);
  ASSERT_FALSE(v.empty());
  EXPECT_LT(std::fabs(v.front()), 0.01f) << asset.name << " starts with a click";
  EXPECT_LT(std::fabs(v.back()), 0.01f) << asset.name << " ends with a click";
  EXPECT_LT(v.size(), static_cast<size_t>(3 * kSampleRate)) << asset.name;
}

TEST_P(EveryTrack, LoopsForHalfAMinuteWithoutASeam) {
  const Asset& asset = GetParam();
  Audio audio = Load(asset);
  // Fatal, because the windows below index back from the end and need a long enough track.
  ASSERT_GE(audio.frames(), static_cast<size_t>(30 * kSampleRate)) << asset.name;
  for (int c = 0; c < 2; ++c) {
    Mono v = Channel(audio, c);
    size_t n = v.size();
    // The jump from the last sample to the first is no bigger than the steps around it.
    float seam = std::fabs(v[0] - v[n - 1]);
    float around = 0.0f;
    for (size_t k = 1; k < 240; ++k) {
      // Takes the largest step among the first and last 239. If that is 0.02, a seam of up to 0.03
      // passes.
      around = std::max({around, std::fabs(v[k] - v[k - 1]), std::fabs(v[n - k] - v[n - k - 1])});
    }
    EXPECT_LE(seam, 1.5f * around) << asset.name << " channel " << c << " clicks at the loop point";
    // And the level does not fall away on either side of it.
    size_t w = kSampleRate / 10;
    // Compares the last and first tenth of a second; 12 dB is about a fourfold difference in
    // level.
    double before = Rms(v, n - w, n), after = Rms(v, 0, w);
    EXPECT_LT(std::fabs(Db(before) - Db(after)), 12.0) << asset.name;
    // No drop-outs anywhere: every half second is playing.
    for (size_t at = 0; at + kSampleRate / 2 <= n; at += kSampleRate / 2)
      EXPECT_GT(Db(Rms(v, at, at + kSampleRate / 2)), -30.0) << asset.name << " at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryAsset, testing::ValuesIn(Catalogue()), NameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, EveryEffect, testing::ValuesIn(Only(false)), NameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, EveryTrack, testing::ValuesIn(Only(true)), NameOf);

// The reference points into the catalogue's static list, so it stays valid. An unknown name
// throws, which fails the calling test.
const Asset& Named(const std::string& name) {
  for (const Asset& a : Catalogue())
    if (a.name == name) return a;
  throw std::runtime_error("no asset " + name);
}

TEST(SoundCharacter, ClicksAreShortAndBright) {
  for (const char* name : {"buttonClick", "click1"}) {
    Mono v = Channel(Load(Named(name)), 0);
    EXPECT_LT(v.size(), static_cast<size_t>(kSampleRate / 10)) << name;
    EXPECT_LT(LowShare(v), 0.05) << name;
  }
}

TEST(SoundCharacter, PhaserRises) {
  Mono v = Channel(Load(Named("phaserUp1")), 0);
  // Measures at 10% and 60% of the length; more than double means a rise of over an octave.
  double early = PitchAt(v, v.size() / 10), late = PitchAt(v, v.size() * 6 / 10);
  EXPECT_GT(late, 2.0 * early) << early << " Hz then " << late << " Hz";
}

TEST(SoundCharacter, HitsGrowHeavierAndDeeper) {
  Mono hit = Channel(Load(Named("explosion_1")), 0);
  Mono heavy = Channel(Load(Named("explosion_2")), 0);
  Mono blast = Channel(Load(Named("explosion_arrow")), 0);
  // Length must grow across all three, but only the longer two must also hold a fifth of their
  // energy below 150 Hz.
  EXPECT_LT(hit.size(), heavy.size());
  EXPECT_LT(heavy.size(), blast.size());
  EXPECT_GT(LowShare(blast), 0.2);
  EXPECT_GT(LowShare(heavy), 0.2);
}

TEST(SoundCharacter, StarChimesHigh) {
  Mono v = Channel(Load(Named("getStar")), 0);
  EXPECT_LT(LowShare(v), 0.01);
  // A steady tone crosses zero twice a cycle, so 1500 crossings a second is about 750 Hz.
  EXPECT_GT(CrossingRate(v, 0, v.size() / 2), 1500.0);
}

}  // namespace
}  // namespace synth
