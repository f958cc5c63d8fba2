/*
 * Places mono voices in a circular stereo buffer, supplies the stereo reverb and echo, and masters
 * the result. Reverb and PingPong take one frame per call and keep their delay lines between
 * calls, so frames must arrive in order. Master works on the whole loop and belongs after all
 * parts are mixed, because its gains come from the measured peak.
 */
#include "tools/synth/Loop.h"

#include <algorithm>

namespace synth {

void Loop::Add(int start, const Mono& voice, float gain, float pan) {
  int n = frames();
  // Pan becomes an angle from 0 to a quarter turn. The factor of root two leaves a centred voice
  // at its plain gain, while a hard-panned one gets 1.414 on its side and 0 on the other.
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  float gl = gain * std::cos(angle) * 1.41421356f;
  float gr = gain * std::sin(angle) * 1.41421356f;
  // The second remainder handles negative starts: -1 in a loop of 100 frames lands on 99. The loop
  // needs at least one frame.
  int at = ((start % n) + n) % n;
  for (float v : voice) {
    l[at] += v * gl;
    r[at] += v * gr;
    if (++at == n) at = 0;
  }
}

void Loop::Mix(const Loop& other, float gain) {
  for (int i = 0; i < frames(); ++i) {
    l[i] += other.l[i] * gain;
    r[i] += other.r[i] * gain;
  }
}

namespace {

// Classic tunings at 44.1 kHz, scaled to our rate.
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[4] = {556, 441, 341, 225};
// The right channel's lines are longer by this much, so the two tails differ and sound wide.
constexpr int kStereoSpread = 23;

int Scaled(int length) { return length * kSampleRate / 44100; }

}  // namespace

Reverb::Reverb(float roomSize, float damping, float width)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping), width_(width) {
  for (int i = 0; i < 8; ++i) {
    combsL_[i].buffer.assign(Scaled(kCombLengths[i]), 0.0f);
    combsR_[i].buffer.assign(Scaled(kCombLengths[i] + kStereoSpread), 0.0f);
  }
  for (int i = 0; i < 4; ++i) {
    allL_[i].buffer.assign(Scaled(kAllpassLengths[i]), 0.0f);
    allR_[i].buffer.assign(Scaled(kAllpassLengths[i] + kStereoSpread), 0.0f);
  }
}

float Reverb::Channel(float in, Comb* combs, Allpass* allpasses) {
  float sum = 0.0f;
  for (int i = 0; i < 8; ++i) {
    Comb& c = combs[i];
    float y = c.buffer[c.at];
    // Averaging with the previous value dulls the signal on each trip, so high frequencies die
    // away first.
    c.store = y * (1.0f - damping_) + c.store * damping_;
    c.buffer[c.at] = in + c.store * feedback_;
    if (++c.at == static_cast<int>(c.buffer.size())) c.at = 0;
    sum += y;
  }
  for (int i = 0; i < 4; ++i) {
    Allpass& a = allpasses[i];
    float b = a.buffer[a.at];
    a.buffer[a.at] = sum + b * 0.5f;
    sum = b - sum;
    if (++a.at == static_cast<int>(a.buffer.size())) a.at = 0;
  }
  return sum;
}

void Reverb::operator()(float inL, float inR, float& outL, float& outR) {
  // Eight combs with strong feedback build up a large sum, hence the small input gain.
  float in = (inL + inR) * 0.015f;
  float wl = Channel(in, combsL_, allL_);
  float wr = Channel(in, combsR_, allR_);
  // Width 1 keeps the channels apart and 0 makes them equal; 0.9 mixes 0.95 of a side with 0.05 of
  // the other.
  float w1 = 0.5f * (1.0f + width_), w2 = 0.5f * (1.0f - width_);
  outL = wl * w1 + wr * w2;
  outR = wr * w1 + wl * w2;
}

PingPong::PingPong(int delayFrames, float feedback, float toneHz)
    : l_(delayFrames, 0.0f), r_(delayFrames, 0.0f), feedback_(feedback), toneHz_(toneHz) {}

void PingPong::operator()(float inL, float inR, float& outL, float& outR) {
  // Both old samples are read before either is overwritten. Ignoring the tone filter, a pulse of 1
  // with feedback 0.5 returns as 1 on the left, 0.5 on the right, then 0.25 on the left, one delay
  // apart.
  float dl = l_[at_], dr = r_[at_];
  // Mono in on the left; each repeat crosses to the other side.
  l_[at_] = (inL + inR) * 0.5f + toneL_.Low(dr, toneHz_) * feedback_;
  r_[at_] = toneR_.Low(dl, toneHz_) * feedback_;
  if (++at_ == static_cast<int>(l_.size())) at_ = 0;
  outL = dl;
  outR = dr;
}

namespace {

float PeakOf(const Loop& loop) { return std::max(Peak(loop.l), Peak(loop.r)); }

}  // namespace

void Master(Loop& loop, float drive, float peak) {
  // Off-centre waveforms (pulses, sines that start at their peak) add up to an offset.
  Loop centred(loop.frames());
  OnePole dcL, dcR;
  auto blockDc = [&](float inL, float inR, float& outL, float& outR) {
    outL = dcL.High(inL, 12.0f);
    outR = dcR.High(inR, 12.0f);
  };
  // The result goes to a separate loop because the second pass must read the original samples
  // again.
  RunLooped(loop, centred, blockDc);
  loop = centred;

  // The sum's loudest moment meets the limiter at `drive`: above 1 it rounds off the peaks.
  float raw = PeakOf(loop);
  if (raw <= 0.0f) return;
  loop.Shape([&](int) { return drive / raw; });
  for (int i = 0; i < loop.frames(); ++i) {
    loop.l[i] = SoftClip(loop.l[i]);
    loop.r[i] = SoftClip(loop.r[i]);
  }
  // One gain for both channels preserves the stereo balance.
  float limited = PeakOf(loop);
  loop.Shape([&](int) { return peak / limited; });
}

}  // namespace synth
