// Mixing 17 playing voices (the sound manager's limit) into 10 ms of 48 kHz stereo output, from
// float samples and from 16-bit ones (a 16-bit WAV's, kept as its integers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/internal/Mixer.h"

namespace {

std::shared_ptr<const engine::AudioData> Tone(int channels, int frequency, float hz) {
  auto d = std::make_shared<engine::AudioData>();
  d->channels = channels;
  d->frequency = frequency;
  d->samples.resize(static_cast<size_t>(frequency) * 2 * channels);  // two seconds
  for (size_t i = 0; i < d->samples.size(); ++i) {
    // The integer division gives the interleaved samples of one frame the same value: in stereo, i
    // = 6 and i = 7 are both frame 3.
    d->samples[i] =
        0.05f * std::sin(6.2831853f * hz * static_cast<float>(i / channels) / frequency);
  }
  return d;
}

// The same tone as 16-bit integers.
std::shared_ptr<const engine::AudioData> Tone16(int channels, int frequency, float hz) {
  auto floats = Tone(channels, frequency, hz);
  auto d = std::make_shared<engine::AudioData>();
  d->channels = channels;
  d->frequency = frequency;
  // The cast cuts toward zero: the peak of 0.05 becomes 1638 (from 1638.35). Only pcm16 is filled;
  // samples stays empty.
  for (float v : floats->samples) d->pcm16.push_back(static_cast<int16_t>(v * 32767.0f));
  return d;
}

// range(0): the clips' sample rate (48000: straight copy; 44100: interpolated).
void MixVoices(benchmark::State& state, bool sixteenBit) {
  const int frequency = static_cast<int>(state.range(0));
  engine::Mixer mixer;
  for (int i = 0; i < 17; ++i) {
    engine::VoiceParams p;
    // A clip lasts two seconds, 200 blocks of 10 ms, so without looping the voices would run out
    // during the timed loop.
    p.loop = true;
    // Over the 17 voices the left gains add up to 10.54 and the right ones to 11.56; times the
    // 0.05 peak that is about 0.53 and 0.58, below full scale.
    p.gainLeft = 0.3f + 0.04f * i;
    p.gainRight = 1.0f - 0.04f * i;
    p.priority = i == 0 ? 0 : 128;
    // Even voices are mono and odd ones stereo: nine and eight of them.
    const int channels = i % 2 + 1;
    const float hz = 110.0f * (i + 1);
    mixer.Start(sixteenBit ? Tone16(channels, frequency, hz) : Tone(channels, frequency, hz), p);
  }
  mixer.Flush();
  constexpr int kFrames = engine::Mixer::kSampleRate / 100;  // 10 ms
  std::vector<float> out(kFrames * engine::Mixer::kChannels);
  // One block is mixed before the timing, so work done only on the first block stays out of the
  // result.
  mixer.Mix(out.data(), kFrames);
  for (auto _ : state) {
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("time per 10 ms of output");
}

void BM_Mix17VoicesPer10ms(benchmark::State& state) { MixVoices(state, false); }
BENCHMARK(BM_Mix17VoicesPer10ms)->Arg(48000)->Arg(44100)->Unit(benchmark::kMicrosecond);

void BM_Mix17Voices16BitPer10ms(benchmark::State& state) { MixVoices(state, true); }
BENCHMARK(BM_Mix17Voices16BitPer10ms)->Arg(48000)->Arg(44100)->Unit(benchmark::kMicrosecond);

// The same, with every voice's gain changing each block (fades, moving spatial sources).
void BM_Mix17SlidingVoicesPer10ms(benchmark::State& state) {
  engine::Mixer mixer;
  std::vector<engine::VoiceId> ids;
  for (int i = 0; i < 17; ++i) {
    engine::VoiceParams p;
    p.loop = true;
    // Every clip here is mono at 48000, so these times compare with the mixed mono and stereo set
    // above only roughly.
    ids.push_back(mixer.Start(Tone(1, 48000, 110.0f * (i + 1)), p));
  }
  mixer.Flush();
  constexpr int kFrames = engine::Mixer::kSampleRate / 100;
  std::vector<float> out(kFrames * engine::Mixer::kChannels);
  mixer.Mix(out.data(), kFrames);
  int block = 0;
  for (auto _ : state) {
    engine::VoiceParams p;
    // The parameters are built afresh for each block, so loop has to be set again along with the
    // gains.
    p.loop = true;
    // Swings between 0.1 and 0.9 while the right gain makes up the rest to 1: block 0 gives 0.5
    // and 0.5, block 1 about 0.54 and 0.46.
    p.gainLeft = 0.5f + 0.4f * std::sin(block * 0.1f);
    p.gainRight = 1.0f - p.gainLeft;
    for (auto id : ids) mixer.Update(id, p);
    // The updates and this flush are inside the timed loop, so the figure covers changing the
    // gains as well as mixing.
    mixer.Flush();
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    ++block;
  }
  state.SetLabel("time per 10 ms of output");
}
BENCHMARK(BM_Mix17SlidingVoicesPer10ms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
