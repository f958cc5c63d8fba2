/*
 * Implements the per-sample sources, filters and envelopes that voices are built from, plus
 * whole-buffer operations for fading and levelling. Oscillators, noise and filters carry state
 * from call to call, so an instance must serve one signal and be called once per sample, in order.
 * The envelopes are pure functions of time and can be evaluated at any point. Normalize relies on
 * Peak and therefore needs a finished buffer.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
int Samples(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

float SoftClip(float x) { return std::tanh(x); }

float Noise::Next() {
  // xorshift32: tiny, fast and plenty for audio noise.
  state_ ^= state_ << 13;
  // The state never becomes 0, where it would stick: the constructor replaces a zero seed and
  // these shifts map nonzero values to nonzero values.
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

namespace {

// Smooths the jump of a naive saw or square at phase t (dt = phase step).
float PolyBlep(float t, float dt) {
  // The correction spans one sample on either side of the jump: it rises from 0 to 1 just before,
  // restarts at -1 and returns to 0. A saw therefore passes through 0 at the wrap instead of
  // leaping from 1 to -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Osc::Step(float hz) {
  float p = phase_;
  phase_ += hz / kSampleRate;
  // Subtracting the floor keeps the phase in range even when one step exceeds a full cycle.
  phase_ -= std::floor(phase_);
  return p;
}

float Osc::Sine(float hz) { return std::sin(2.0f * kPi * Step(hz)); }

float Osc::Saw(float hz) {
  float dt = hz / kSampleRate;
  float p = Step(hz);
  return 2.0f * p - 1.0f - PolyBlep(p, dt);
}

float Osc::Square(float hz, float pulseWidth) {
  float dt = hz / kSampleRate;
  float p = Step(hz);
  float v = p < pulseWidth ? 1.0f : -1.0f;
  v += PolyBlep(p, dt);
  // The square also falls at pulseWidth, so q measures the phase since that edge, wrapped to 0..1,
  // for a second correction of opposite sign.
  float q = p - pulseWidth;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return v;
}

float Osc::Triangle(float hz) {
  // Its harmonics fall with the square of their number, so the naive form barely aliases.
  float p = Step(hz);
  return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

Phasor::Phasor(float hz, float phase)
    : c_(std::cos(2.0 * kPi * phase)),
      s_(std::sin(2.0 * kPi * phase)),
      cosStep_(std::cos(2.0 * kPi * hz / kSampleRate)),
      sinStep_(std::sin(2.0 * kPi * hz / kSampleRate)) {}

float Phasor::Next() {
  float out = static_cast<float>(s_);
  // The new cosine waits in a local because the sine update still needs the old one.
  double c = c_ * cosStep_ - s_ * sinStep_;
  s_ = s_ * cosStep_ + c_ * sinStep_;
  c_ = c;
  if (++sinceRenorm_ == 1024) {  // keep the radius at 1 against rounding drift
    double r = std::sqrt(c_ * c_ + s_ * s_);
    c_ /= r;
    s_ /= r;
    sinceRenorm_ = 0;
  }
  return out;
}

Svf::Out Svf::Process(float x, float cutoffHz, float q) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 21600 Hz. Since cutoff_ starts at -1, the first call always computes the gain.
  cutoffHz = std::clamp(cutoffHz, 10.0f, kSampleRate * 0.45f);
  if (cutoffHz != cutoff_) {
    cutoff_ = cutoffHz;
    g_ = std::tan(kPi * cutoffHz / kSampleRate);
  }
  float g = g_;
  float k = 1.0f / std::max(q, 0.05f);
  float a1 = 1.0f / (1.0f + g * (g + k));
  float a2 = g * a1;
  float a3 = g * a2;
  float v3 = x - ic2_;
  float v1 = a1 * ic1_ + a2 * v3;
  float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // Both integrators advance here, so asking one filter for two outputs of the same sample needs a
  // single Process call, not Low followed by High.
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

float OnePole::Low(float x, float cutoffHz) {
  float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kSampleRate);
  z_ += a * (x - z_);
  return z_;
}

float Perc(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  // A zero attack skips this branch, so nothing is divided by zero and the envelope starts at 1.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Adsr(float t, float gate, float attack, float decay, float sustain, float release) {
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < 0.0f) return 0.0f;
  if (t < gate) return held(t);
  // Release starts from the level reached at the gate: with an attack of 0.1 s and a gate of 0.05
  // s it falls from 0.5.
  return held(gate) * std::exp(-(t - gate) / release);
}

void FadeEdges(Mono& v, float inSeconds, float outSeconds) {
  int n = static_cast<int>(v.size());
  // Fades longer than the buffer are cut to its length, and where the two overlap their gains
  // multiply. A zero-length fade skips its loop, leaving that edge untouched.
  int in = std::min(n, Samples(inSeconds));
  int out = std::min(n, Samples(outSeconds));
  for (int i = 0; i < in; ++i) v[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) v[n - 1 - i] *= static_cast<float>(i) / out;
}

float Peak(const Mono& v) {
  float p = 0.0f;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

void Normalize(Mono& v, float peak) {
  float p = Peak(v);
  // Silence has no peak to scale from, so it is left as it is.
  if (p <= 0.0f) return;
  for (float& x : v) x *= peak / p;
}

}  // namespace synth
