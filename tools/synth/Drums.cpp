/*
 * Renders percussion hits sample by sample into a buffer that is sized up front and returned by
 * value. Oscillators, noise and filters are local to the call, so a hit depends on its arguments
 * alone and no state passes from one hit to the next. Inside the loop, raw sources are filtered,
 * shaped by Perc envelopes and scaled by velocity. FadeEdges comes last because it needs the
 * finished samples at both ends.
 */
#include "tools/synth/Drums.h"

#include <cmath>

namespace synth::drums {

namespace {

// Six detuned square waves: the metallic body of cymbals.
struct Metal {
  Osc osc[6] = {Osc(0.1f), Osc(0.7f), Osc(0.3f), Osc(0.9f), Osc(0.5f), Osc(0.2f)};
  float Next(float base) {
    // The uneven ratios keep the squares from fusing into one pitch: a base of 410 Hz also sounds
    // near 593 and 663 Hz. Dividing the sum by six holds it near -1..1.
    static constexpr float kRatios[6] = {1.0f, 1.4471f, 1.6170f, 1.9265f, 2.5028f, 2.6637f};
    float s = 0.0f;
    for (int i = 0; i < 6; ++i) s += osc[i].Square(base * kRatios[i]);
    return s / 6.0f;
  }
};

}  // namespace

Mono Kick(float velocity) {
  Mono v(Samples(0.42f));
  Osc body;
  Noise noise(7);
  Svf click;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // The pitch drops from 163 Hz towards 48 Hz and has reached about 90 Hz after 32 ms.
    float hz = 48.0f + 115.0f * std::exp(-t / 0.032f);
    float b = body.Sine(hz) * Perc(t, 0.0015f, 0.16f);
    float c = click.High(noise.Next(), 3000.0f) * Perc(t, 0.0005f, 0.004f) * 0.5f;
    // Velocity multiplies after the clipper, so a quiet kick keeps the same saturation as a loud
    // one.
    v[i] = SoftClip((b + c) * 1.6f) * velocity;
  }
  FadeEdges(v, 0.0005f, 0.02f);
  return v;
}

Mono Clap(float velocity, uint32_t seed) {
  Mono v(Samples(0.32f));
  Noise noise(seed);
  Svf band, tone;
  Osc body;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // Three quick hand slaps, then the room.
    float slaps = 0.0f;
    // Perc returns 0 for negative times, so slap k stays silent until 9k ms. At 9.8 ms the second
    // slap peaks at 1 while the first has fallen to about 0.22.
    for (int k = 0; k < 3; ++k) slaps += Perc(t - 0.009f * k, 0.0008f, 0.006f);
    float env = slaps * 0.7f + Perc(t - 0.02f, 0.002f, 0.09f);
    float n = band.Band(noise.Next(), 1400.0f, 1.4f) * 2.2f;
    float b = body.Sine(190.0f) * Perc(t, 0.001f, 0.03f) * 0.35f;
    v[i] = (n * env + b + tone.High(n, 5000.0f) * env * 0.3f) * velocity;
  }
  FadeEdges(v, 0.0005f, 0.03f);
  return v;
}

Mono Hat(float velocity, float decay, uint32_t seed) {
  // Six time constants bring the envelope down to about 0.002, so the buffer grows with the decay:
  // 0.05 gives 0.31 s.
  Mono v(Samples(decay * 6.0f + 0.01f));
  Noise noise(seed);
  Metal metal;
  Svf high, band;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float raw = metal.Next(410.0f) * 0.6f + noise.Next() * 0.4f;
    float x = high.High(band.Band(raw, 9500.0f, 0.6f), 7000.0f, 0.8f);
    v[i] = x * Perc(t, 0.0005f, decay) * velocity * 1.8f;
  }
  FadeEdges(v, 0.0003f, 0.01f);
  return v;
}

Mono Shaker(float velocity, uint32_t seed) {
  Mono v(Samples(0.09f));
  Noise noise(seed);
  Svf band;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float env = Perc(t, 0.012f, 0.022f);
    v[i] = band.Band(noise.Next(), 6500.0f, 1.2f) * env * velocity;
  }
  FadeEdges(v, 0.0005f, 0.01f);
  return v;
}

Mono Ride(float velocity, uint32_t seed) {
  Mono v(Samples(1.6f));
  Noise noise(seed);
  Metal metal;
  Osc bell1(0.3f), bell2(0.6f);
  // A filter remembers its past input, so the wash and the stick need one each.
  Svf high, air;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float wash = high.High(metal.Next(520.0f) * 0.7f + noise.Next() * 0.3f, 5200.0f, 0.7f);
    float ping = (bell1.Sine(3520.0f) + 0.6f * bell2.Sine(5270.0f)) * Perc(t, 0.0005f, 0.18f);
    float stick = air.High(noise.Next(), 8000.0f) * Perc(t, 0.0003f, 0.006f);
    v[i] = (wash * Perc(t, 0.001f, 0.45f) * 0.9f + ping * 0.25f + stick * 0.5f) * velocity;
  }
  // The wash is still near 3% of its peak at 1.6 s, hence a longer closing fade than the short
  // hits use.
  FadeEdges(v, 0.0003f, 0.1f);
  return v;
}

Mono Chick(float velocity, uint32_t seed) {
  Mono v(Samples(0.07f));
  Noise noise(seed);
  Metal metal;
  Svf band;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float x = band.Band(metal.Next(380.0f) * 0.5f + noise.Next() * 0.5f, 7800.0f, 1.5f);
    v[i] = x * Perc(t, 0.002f, 0.012f) * velocity * 2.0f;
  }
  FadeEdges(v, 0.0005f, 0.01f);
  return v;
}

Mono Brush(float velocity, uint32_t seed) {
  Mono v(Samples(0.35f));
  Noise noise(seed);
  Svf band, low;
  Osc head;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // A brush has a soft, slightly swelling onset, unlike a stick.
    float env = Perc(t, 0.008f, 0.09f);
    float n = band.Band(noise.Next(), 2800.0f, 0.5f);
    float h = low.Low(head.Sine(185.0f), 400.0f) * Perc(t, 0.003f, 0.04f) * 0.3f;
    v[i] = (n * env * 1.2f + h) * velocity;
  }
  FadeEdges(v, 0.001f, 0.03f);
  return v;
}

Mono SoftKick(float velocity) {
  Mono v(Samples(0.3f));
  Osc body;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // The sweep is smaller than in Kick, 92 to 52 Hz, and there is no noise or clipping, which
    // keeps the onset dull.
    float hz = 52.0f + 40.0f * std::exp(-t / 0.03f);
    v[i] = body.Sine(hz) * Perc(t, 0.004f, 0.12f) * velocity;
  }
  FadeEdges(v, 0.001f, 0.03f);
  return v;
}

}  // namespace synth::drums
