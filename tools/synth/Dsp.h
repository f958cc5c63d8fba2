#pragma once
// Building blocks of the synthesiser: oscillators, noise, envelopes and filters, one sample at
// a time. Everything is deterministic, so every build writes the same files.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 48000;
constexpr float kPi = 3.14159265358979f;

using Mono = std::vector<float>;

float MidiToHz(float note);
float DbToGain(float db);
int Samples(float seconds);
// The time of sample `i` of a voice, in seconds.
inline float Seconds(size_t i) { return static_cast<float>(i) / kSampleRate; }
// A soft limiter: linear near zero, never past +-1.
float SoftClip(float x);

// White noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

// A phase accumulator. Saw and square are band-limited (polyBLEP) so high notes don't alias.
class Osc {
 public:
  explicit Osc(float phase = 0.0f) : phase_(phase) {}
  float Sine(float hz);
  float Saw(float hz);
  float Square(float hz, float pulseWidth = 0.5f);
  float Triangle(float hz);
  float phase() const { return phase_; }

 private:
  float Step(float hz);  // returns the phase before the step, in 0..1
  float phase_;
};

// A fixed-frequency sine by rotation: far cheaper than sin() for the many partials of bells
// and pianos.
class Phasor {
 public:
  Phasor(float hz, float phase = 0.0f);
  float Next();

 private:
  double c_, s_, cosStep_, sinStep_;
  int sinceRenorm_ = 0;
};

// State-variable filter (trapezoidal integration): stable while the cutoff moves every sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, float cutoffHz, float q);
  float Low(float x, float cutoffHz, float q = 0.707f) { return Process(x, cutoffHz, q).low; }
  float Band(float x, float cutoffHz, float q = 0.707f) { return Process(x, cutoffHz, q).band; }
  float High(float x, float cutoffHz, float q = 0.707f) { return Process(x, cutoffHz, q).high; }

 private:
  float ic1_ = 0.0f, ic2_ = 0.0f;
  float cutoff_ = -1.0f, g_ = 0.0f;  // the last cutoff's warped gain: most voices hold it still
};

// One-pole smoothing lowpass, for damping and gentle tone control.
class OnePole {
 public:
  float Low(float x, float cutoffHz);
  float High(float x, float cutoffHz) { return x - Low(x, cutoffHz); }

 private:
  float z_ = 0.0f;
};

// Envelopes, as functions of the seconds since the note began.
// Linear attack, then an exponential fall with time constant `decay`.
float Perc(float t, float attack, float decay);
// Attack, decay to `sustain`, hold while the gate is open, exponential release after `gate`.
float Adsr(float t, float gate, float attack, float decay, float sustain, float release);

// Ramps the first and last `seconds` so a voice starts and ends at exactly zero.
void FadeEdges(Mono& v, float inSeconds, float outSeconds);
// Scales so the largest magnitude is `peak`.
void Normalize(Mono& v, float peak);
float Peak(const Mono& v);

}  // namespace synth
