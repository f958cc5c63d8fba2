/*
 * Renders single notes offline, with one function per instrument filling a fresh buffer that
 * covers the held time plus a tail. Oscillators, filters and noise sources are locals; one pass
 * over the samples mixes them, applies an envelope and stores the result, and an edge fade
 * finishes the note. Oscillators and phasors advance on each call, so an extra or skipped call per
 * sample would shift the pitch.
 */
#include "tools/synth/Voices.h"

#include <algorithm>
#include <cmath>

namespace synth::voices {

namespace {

Mono Make(float gate, float tail) { return Mono(Samples(gate + tail)); }

// Vibrato that fades in after `delay`, in semitones.
float Vibrato(float t, float delay, float rateHz, float depth) {
  // With a delay of 0.18 the fade is 0 until t = 0.18, 0.5 at 0.33 and 1 from 0.48 on, so the
  // wobble grows in without a jump.
  float fade = std::clamp((t - delay) / 0.3f, 0.0f, 1.0f);
  return std::sin(2.0f * kPi * rateHz * t) * depth * fade;
}

}  // namespace

Mono SynthBass(float midi, float gate, float velocity) {
  Mono v = Make(gate, 0.12f);
  float hz = MidiToHz(midi);
  Osc saw, sub(0.25f);
  Svf filter;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float x = saw.Saw(hz) * 0.6f + sub.Sine(hz * 0.5f) * 0.8f;
    // Velocity drives brightness as well as level: at 1 the cutoff starts at 1870 and falls
    // towards 170, while at 0.5 it starts at 1020.
    float cutoff = 170.0f + 1700.0f * std::exp(-t / 0.06f) * velocity;
    float y = filter.Low(x, cutoff, 1.4f);
    v[i] = SoftClip(y * 1.5f) * Adsr(t, gate, 0.002f, 0.1f, 0.7f, 0.03f) * velocity;
  }
  FadeEdges(v, 0.001f, 0.01f);
  return v;
}

Mono Pad(float midi, float gate, uint32_t seed) {
  Mono v = Make(gate, 1.6f);
  float hz = MidiToHz(midi);
  Noise rnd(seed);
  Osc saws[3] = {Osc(rnd.Next() * 0.5f + 0.5f), Osc(rnd.Next() * 0.5f + 0.5f),
                 Osc(rnd.Next() * 0.5f + 0.5f)};
  const float detuned[3] = {hz * 0.99367f, hz, hz * 1.00696f};  // -11 and +12 cents
  Svf filter;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float x = 0.0f;
    for (int k = 0; k < 3; ++k) x += saws[k].Saw(detuned[k]);
    float cutoff = 700.0f + 1300.0f * std::min(t / 1.2f, 1.0f);
    v[i] = filter.Low(x / 3.0f, cutoff, 0.8f) * Adsr(t, gate, 0.25f, 0.8f, 0.8f, 0.45f);
  }
  FadeEdges(v, 0.002f, 0.05f);
  return v;
}

Mono Arp(float midi, float gate, float brightness) {
  Mono v = Make(gate, 0.25f);
  float hz = MidiToHz(midi);
  Osc saw, square(0.5f);
  Svf filter;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float x = saw.Saw(hz) * 0.5f + square.Square(hz, 0.3f) * 0.5f;
    float cutoff = 400.0f + 5000.0f * brightness * std::exp(-t / 0.06f);
    v[i] = filter.Low(x, cutoff, 1.8f) * Adsr(t, gate, 0.002f, 0.09f, 0.0f, 0.05f);
  }
  FadeEdges(v, 0.001f, 0.01f);
  return v;
}

Mono Lead(float midi, float gate, float velocity) {
  Mono v = Make(gate, 0.4f);
  Osc a, b(0.37f), c(0.71f);
  Svf filter;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float hz = MidiToHz(midi + Vibrato(t, 0.18f, 5.5f, 0.18f));
    float x = a.Saw(hz * 0.9954f) * 0.4f + b.Saw(hz * 1.0046f) * 0.4f + c.Square(hz * 0.5f) * 0.25f;
    float cutoff = 1400.0f + 3800.0f * std::exp(-t / 0.22f);
    v[i] = filter.Low(x, cutoff, 0.9f) * Adsr(t, gate, 0.006f, 0.25f, 0.75f, 0.12f) * velocity;
  }
  FadeEdges(v, 0.001f, 0.02f);
  return v;
}

Mono Mallet(float midi, float gate, float velocity) {
  Mono v = Make(gate, 0.6f);
  float hz = MidiToHz(midi);
  Osc carrier, modulator;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float index = 2.6f * std::exp(-t / 0.07f) + 0.3f;
    float m = modulator.Sine(hz * 2.0f) * index;
    // Uses the carrier's phase before it advances. A modulator at twice the carrier's frequency
    // yields odd harmonics, which weaken as the index falls from 2.9 towards 0.3.
    float x = std::sin(2.0f * kPi * carrier.phase() + m);
    carrier.Sine(hz);  // advances the carrier's phase
    v[i] = x * Adsr(t, gate, 0.001f, 0.28f, 0.0f, 0.08f) * velocity;
  }
  FadeEdges(v, 0.0005f, 0.02f);
  return v;
}

Mono UprightBass(float midi, float gate, float velocity) {
  // Karplus-Strong: a noise burst circulating in a damped delay of one period.
  Mono v = Make(gate, 0.09f);
  // At 100 Hz and 48000 samples a second this is 479.5; the taps at 479.5 and 480.5 then average
  // to a delay of 480, one full period.
  float period = kSampleRate / MidiToHz(midi) - 0.5f;  // the averager adds half a sample
  Noise noise(static_cast<uint32_t>(midi * 977.0f) + 11u);
  OnePole shape;
  Mono y(v.size(), 0.0f);
  // Interpolates between samples, so pitch isn't bound to whole-sample periods. Positions before
  // the note read as silence, which keeps the feedback at zero until the burst first comes round.
  auto at = [&](float pos) {
    if (pos < 0.0f) return 0.0f;
    size_t k = static_cast<size_t>(pos);
    float f = pos - k;
    return y[k] * (1.0f - f) + (k + 1 < y.size() ? y[k + 1] : 0.0f) * f;
  };
  Osc thump;
  OnePole tone;
  float hz = MidiToHz(midi);
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float excite = i < period ? shape.Low(noise.Next(), 900.0f) * 3.0f : 0.0f;
    float fb = 0.5f * (at(i - period) + at(i - period - 1.0f));
    // Each trip keeps at most 0.996 of the level and the averaging takes more from the highs, so
    // the string dulls as it fades. A factor above 1 would let it grow.
    y[i] = excite + 0.996f * fb;
    float body = thump.Sine(hz) * Perc(t, 0.003f, 0.12f) * 0.6f;
    // This filter sits outside the feedback loop, so it darkens the output without changing the
    // string's pitch or decay.
    float out = tone.Low(y[i], 1100.0f) + body;
    // Equals 1 as the gate ends, so there is no step. By the end of the 0.09 s tail it is about
    // 0.027, and the edge fade removes the rest.
    float release = t < gate ? 1.0f : std::exp(-(t - gate) / 0.025f);
    v[i] = out * release * velocity;
  }
  FadeEdges(v, 0.001f, 0.01f);
  return v;
}

Mono Piano(float midi, float gate, float velocity) {
  Mono v = Make(gate, 0.35f);
  float hz = MidiToHz(midi);
  constexpr int kPartials = 9;
  Phasor partials[kPartials] = {Phasor(0), Phasor(0), Phasor(0), Phasor(0), Phasor(0),
                                Phasor(0), Phasor(0), Phasor(0), Phasor(0)};
  float amp[kPartials], decay[kPartials];
  for (int n = 1; n <= kPartials; ++n) {
    // Stiff strings: each partial a little sharp of the harmonic.
    float f = hz * n * std::sqrt(1.0f + 0.0004f * n * n);
    partials[n - 1] = Phasor(std::min(f, kSampleRate * 0.45f), 0.1f * n);
    // Partials at or above 0.45 of the sample rate are silenced rather than left sounding at the
    // clamped frequency, where several could pile up on one wrong pitch.
    amp[n - 1] = f < kSampleRate * 0.45f ? std::pow(static_cast<float>(n), -1.3f) : 0.0f;
    // Higher partials die sooner: the time constant is about 1.08 s for n = 1 and 0.20 s for n =
    // 9.
    decay[n - 1] = 1.4f / (0.6f + 0.7f * n);
  }
  Noise noise(static_cast<uint32_t>(midi) * 31u + 5u);
  OnePole hammer;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float x = 0.0f;
    for (int k = 0; k < kPartials; ++k) x += partials[k].Next() * amp[k] * std::exp(-t / decay[k]);
    x += hammer.Low(noise.Next(), 2000.0f) * Perc(t, 0.0005f, 0.008f) * 0.4f;
    float release = t < gate ? 1.0f : std::exp(-(t - gate) / 0.07f);
    v[i] = x * Perc(t, 0.002f, 100.0f) * release * velocity * 0.5f;
  }
  FadeEdges(v, 0.0005f, 0.02f);
  return v;
}

Mono Vibes(float midi, float gate, float velocity) {
  Mono v = Make(gate, 1.0f);
  float hz = MidiToHz(midi);
  Phasor fundamental(hz), fourth(hz * 4.0f, 0.2f), tenth(std::min(hz * 10.0f, 20000.0f), 0.4f);
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // The motor's spinning discs give the bars their slow tremolo.
    float tremolo = 1.0f - 0.25f * (0.5f + 0.5f * std::sin(2.0f * kPi * 5.2f * t));
    float x = fundamental.Next() * std::exp(-t / 1.3f) +
              fourth.Next() * 0.3f * std::exp(-t / 0.25f) +
              tenth.Next() * 0.08f * std::exp(-t / 0.05f);
    float release = t < gate ? 1.0f : std::exp(-(t - gate) / 0.18f);
    v[i] = x * tremolo * Perc(t, 0.0008f, 100.0f) * release * velocity;
  }
  FadeEdges(v, 0.0005f, 0.03f);
  return v;
}

Mono Clarinet(float midi, float gate, float velocity) {
  Mono v = Make(gate, 0.25f);
  Osc reed;
  Noise breath(static_cast<uint32_t>(midi) * 131u + 3u);
  Svf body, air;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float hz = MidiToHz(midi + Vibrato(t, 0.25f, 4.8f, 0.12f));
    // One envelope sets both level and brightness: the cutoff runs from 900 when it is 0 to 2700
    // when it is 1.
    float env = Adsr(t, gate, 0.05f, 0.3f, 0.85f, 0.08f);
    // Odd harmonics from a square; a breathier, darker tone when soft.
    float x = body.Low(reed.Square(hz), 900.0f + 1800.0f * env, 0.7f);
    float b = air.Band(breath.Next(), hz * 3.0f, 2.0f) * 0.08f;
    v[i] = (x + b) * env * velocity;
  }
  FadeEdges(v, 0.001f, 0.02f);
  return v;
}

}  // namespace synth::voices
