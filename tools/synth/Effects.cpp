/*
 * Renders each effect from scratch as a mono clip. A builder sizes a buffer, fills it sample by
 * sample from oscillators, noise and filters shaped by Perc envelopes, and hands it to Finish,
 * which centres, limits, fades and levels it. The arrow's blast and the star chime pass through
 * AddRoom first, so their tails are limited and faded along with the dry sound. Oscillator, filter
 * and noise state is local to a call and the seeds are constants, so repeated calls give identical
 * samples.
 */
#include "tools/synth/Effects.h"

#include <cmath>

#include "tools/synth/Loop.h"

namespace synth::effects {

namespace {

// Sparse random crackles, thinning out with time: debris after a blast.
class Crackle {
 public:
  Crackle(uint32_t seed, float perSecond, float fade)
      : noise_(seed), rate_(perSecond), fade_(fade) {}
  // Call once per sample, in order: the filter carries its ringing from one call to the next.
  float Next(float t) {
    // Dividing by the sample rate turns crackles per second into odds per sample: 260 a second is
    // about 0.0054 at t = 0, and after one `fade_` the rate is down to about 96 a second.
    float chance = rate_ * std::exp(-t / fade_) / kSampleRate;
    // The first draw, mapped to 0..1, decides whether a crackle starts; only then does a second
    // draw set its size and sign.
    float impulse = (noise_.Next() * 0.5f + 0.5f) < chance ? noise_.Next() : 0.0f;
    return ring_.Band(impulse * 40.0f, 2600.0f, 3.0f);
  }

 private:
  Noise noise_;
  float rate_, fade_;
  Svf ring_;
};

// Mixes a mono reverb tail into `v`, which is extended to hold it.
void AddRoom(Mono& v, float tailSeconds, float wet, float roomSize) {
  // The added zeros feed the reverb silence after the dry sound ends, which gives its tail room to
  // ring out.
  v.resize(v.size() + Samples(tailSeconds), 0.0f);
  Reverb room(roomSize, 0.45f, 0.0f);
  for (float& x : v) {
    float l, r;
    room(x, x, l, r);
    x += (l + r) * 0.5f * wet;
  }
}

// Limits the loudest moment at `drive` (above 1 rounds off the peaks), then sets the peak.
Mono Finish(Mono v, float drive, float peak, float fadeOut) {
  // Takes out any constant offset, which would otherwise make the limiter round one side of the
  // wave more than the other.
  OnePole dc;
  for (float& x : v) x = dc.High(x, 12.0f);
  // Brings the peak to 1 first, so `drive` means the same however loud the builder's sum was.
  Normalize(v, 1.0f);
  for (float& x : v) x = SoftClip(x * drive);
  FadeEdges(v, 0.0003f, fadeOut);
  // Comes last because limiting and fading both change the peak; scaling leaves the zeroed ends at
  // zero.
  Normalize(v, peak);
  return v;
}

}  // namespace

Mono ButtonClick() {
  Mono v(Samples(0.06f));
  Noise noise(101);
  Osc body, tick;
  Svf high;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // The pitch drops from 2050 Hz towards 1150 Hz, reaching about 1480 Hz after 4 ms.
    float hz = 1150.0f + 900.0f * std::exp(-t / 0.004f);
    float b = body.Sine(hz) * Perc(t, 0.0004f, 0.007f);
    float snap = high.High(noise.Next(), 4500.0f) * Perc(t, 0.0002f, 0.0015f) * 0.8f;
    float low = tick.Sine(540.0f) * Perc(t, 0.0008f, 0.011f) * 0.35f;
    v[i] = b + snap + low;
  }
  return Finish(std::move(v), 1.3f, 0.8f, 0.01f);
}

Mono Click1() {
  Mono v(Samples(0.05f));
  Noise noise(202);
  Osc wood, overtone;
  Svf band;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float n = band.Band(noise.Next(), 1800.0f, 3.0f) * Perc(t, 0.0005f, 0.006f) * 1.5f;
    float w = wood.Sine(1250.0f) * Perc(t, 0.0005f, 0.009f) * 0.6f;
    float o = overtone.Sine(2950.0f) * Perc(t, 0.0003f, 0.004f) * 0.25f;
    v[i] = n + w + o;
  }
  return Finish(std::move(v), 1.0f, 0.6f, 0.01f);
}

Mono PhaserUp() {
  const float length = 0.55f;
  Mono v(Samples(length));
  Osc square, saw, lfo;
  // Six allpass stages swept by a fast sine: the moving notches of a phaser.
  float stageIn[6] = {}, stageOut[6] = {};
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    float rise = t / 0.5f;
    // Climbs 3.2 octaves in half a second, 200 Hz to about 1840 Hz, then holds; the second factor
    // is a 26 Hz vibrato of about 4 percent.
    float hz = 200.0f * std::pow(2.0f, 3.2f * std::min(rise, 1.0f)) *
               std::pow(2.0f, 0.06f * std::sin(2.0f * kPi * 26.0f * t));
    float x = square.Square(hz, 0.35f + 0.15f * std::sin(2.0f * kPi * 3.0f * t)) * 0.6f +
              saw.Saw(hz * 1.005f) * 0.4f;
    // Sweeps between 600 Hz and about 3400 Hz on a logarithmic scale, seven times a second.
    float sweepHz = 600.0f * std::pow(2.0f, 2.5f * (0.5f + 0.5f * lfo.Sine(7.0f)));
    float g = std::tan(kPi * sweepHz / kSampleRate);
    // As g is positive, a stays between -1 and 1, which keeps each allpass stage stable.
    float a = (g - 1.0f) / (g + 1.0f);
    float y = x;
    for (int k = 0; k < 6; ++k) {
      float out = a * y + stageIn[k] - a * stageOut[k];
      stageIn[k] = y;
      stageOut[k] = out;
      y = out;
    }
    float env = Perc(t, 0.006f, 100.0f) * std::min(1.0f, (length - t) / 0.15f);
    // Six stages turn the phase by up to 1080 degrees, so adding the dry signal cancels it at
    // three moving frequencies.
    v[i] = (x + y) * 0.5f * env;
  }
  return Finish(std::move(v), 1.2f, 0.75f, 0.01f);
}

Mono Explosion1() {
  Mono v(Samples(0.6f));
  Noise noise(303), crackNoise(304);
  Svf body, crack;
  Osc thump;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // The cutoff falls from 7250 Hz towards 250 Hz, so the blast starts bright and quickly turns
    // dull.
    float n = body.Low(noise.Next(), 250.0f + 7000.0f * std::exp(-t / 0.05f), 0.8f) *
              Perc(t, 0.001f, 0.12f);
    float th = thump.Sine(55.0f + 140.0f * std::exp(-t / 0.025f)) * Perc(t, 0.001f, 0.09f);
    float c = crack.High(crackNoise.Next(), 2000.0f) * Perc(t, 0.0003f, 0.01f) * 0.7f;
    v[i] = n + th + c;
  }
  return Finish(std::move(v), 1.8f, 0.9f, 0.05f);
}

Mono Explosion2() {
  Mono v(Samples(1.0f));
  Noise noise(404), brown(405);
  Svf body, rumble;
  Osc thump;
  Crackle debris(406, 260.0f, 0.25f);
  float walk = 0.0f;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // Summed noise makes a low rumble; the 0.998 leak keeps the sum within 30 (0.06 / 0.002)
    // instead of letting it wander off.
    walk = walk * 0.998f + brown.Next() * 0.06f;
    float n = body.Low(noise.Next(), 160.0f + 5000.0f * std::exp(-t / 0.08f), 0.9f) *
              Perc(t, 0.001f, 0.2f);
    float r = rumble.Low(walk, 500.0f, 0.7f) * Perc(t, 0.005f, 0.35f) * 1.5f;
    float th = thump.Sine(40.0f + 120.0f * std::exp(-t / 0.035f)) * Perc(t, 0.001f, 0.16f) * 1.2f;
    v[i] = n + r + th + debris.Next(t) * 0.5f;
  }
  return Finish(std::move(v), 2.2f, 0.95f, 0.08f);
}

Mono ExplosionArrow() {
  Mono v(Samples(1.7f));
  Noise noise(505), brown(506);
  Svf blast, rumble;
  Osc sub;
  Crackle debris(507, 400.0f, 0.45f);
  float walk = 0.0f;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    walk = walk * 0.999f + brown.Next() * 0.05f;
    float b = blast.Low(noise.Next(), 400.0f + 9000.0f * std::exp(-t / 0.03f), 0.8f) *
              Perc(t, 0.0005f, 0.08f);
    float r =
        rumble.Low(walk, 80.0f + 400.0f * std::exp(-t / 0.5f), 0.8f) * Perc(t, 0.01f, 0.6f) * 2.5f;
    float s = sub.Sine(28.0f + 90.0f * std::exp(-t / 0.06f)) * Perc(t, 0.002f, 0.45f) * 1.4f;
    v[i] = b + r + s + debris.Next(t) * 0.35f;
  }
  // Fades the dry blast to zero before the room is added, so the tail follows on without a cut.
  FadeEdges(v, 0.0f, 0.4f);
  AddRoom(v, 0.4f, 0.3f, 0.8f);
  return Finish(std::move(v), 2.5f, 0.97f, 0.25f);
}

Mono GetStar() {
  Mono v(Samples(1.9f));
  // A major arpeggio of bell tones, C6 E6 G6 C7, then glints.
  const float notes[4] = {84, 88, 91, 96};
  const float ratios[4] = {1.0f, 2.76f, 5.40f, 8.93f};
  const float amps[4] = {1.0f, 0.45f, 0.22f, 0.1f};
  for (int k = 0; k < 4; ++k) {
    int start = Samples(0.065f * k);
    float hz = MidiToHz(notes[k]);
    float decayScale = k == 3 ? 1.6f : 1.0f;  // the top note rings longest
    for (int p = 0; p < 4; ++p) {
      float f = hz * ratios[p];
      if (f > 20000.0f) continue;
      Phasor partial(f, 0.13f * p);
      // Higher partials die sooner: 0.45 s for the first, about 0.08 s for the fourth.
      float decay = 0.45f * decayScale / (1.0f + 1.6f * p);
      for (size_t i = start; i < v.size(); ++i) {
        float t = Seconds(i - start);
        v[i] += partial.Next() * amps[p] * Perc(t, 0.0008f, decay) * 0.3f;
      }
    }
  }
  Noise when(606);
  for (int g = 0; g < 7; ++g) {
    // Starts are jittered by up to 30 ms either way. The earliest is 0.17 s, so `start` is never
    // negative, which would wrap in the unsigned index below.
    int start = Samples(0.2f + 0.09f * g + 0.03f * when.Next());
    Phasor glint(4200.0f + 2600.0f * (0.5f + 0.5f * when.Next()));
    for (size_t i = start; i < v.size(); ++i) {
      v[i] += glint.Next() * Perc(Seconds(i - start), 0.0005f, 0.04f) * 0.08f * (1.0f - g / 8.0f);
    }
  }
  FadeEdges(v, 0.0f, 0.5f);  // the bells die away before the room's tail
  AddRoom(v, 0.3f, 0.35f, 0.6f);
  return Finish(std::move(v), 1.0f, 0.85f, 0.2f);
}

Mono Launch() {
  Mono v(Samples(0.32f));
  Noise noise(707);
  Svf band;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // Band-passed air whose centre sweeps up as the arrow leaves.
    float hz = 500.0f * std::pow(2.0f, 2.2f * t / 0.32f);
    v[i] = band.Band(noise.Next(), hz, 1.6f) * Perc(t, 0.03f, 0.09f);
  }
  return Finish(std::move(v), 1.0f, 0.8f, 0.06f);
}

namespace {

// One soft note of the drawing tone: a sine with a breath of its octave, slow to start.
Mono DrawNote(float midi) {
  Mono v(Samples(0.22f));
  Osc base, octave;
  float hz = MidiToHz(midi);
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    v[i] = (base.Sine(hz) + 0.2f * octave.Sine(2.0f * hz)) * Perc(t, 0.02f, 0.07f);
  }
  return Finish(std::move(v), 1.0f, 0.8f, 0.05f);
}

}  // namespace

// A major pentatonic from A4: each stretch of the stroke a step higher.
Mono DrawTone1() { return DrawNote(69); }
Mono DrawTone2() { return DrawNote(71); }
Mono DrawTone3() { return DrawNote(73); }
// The scale skips the fourth step, D, hence the jump from 73 to 76.
Mono DrawTone4() { return DrawNote(76); }
Mono DrawTone5() { return DrawNote(78); }

Mono FailSting() {
  Mono v(Samples(0.75f));
  // A falling minor third, each note a soft triangle-ish tone with its own decay.
  const float notes[2] = {64, 61};
  for (int k = 0; k < 2; ++k) {
    // The second note enters while the first still rings, so the loop adds to `v` rather than
    // overwriting it.
    size_t start = Samples(0.16f * k);
    Osc tone, body, third;
    float hz = MidiToHz(notes[k]);
    for (size_t i = start; i < v.size(); ++i) {
      float t = Seconds(i - start);
      float x = tone.Sine(hz) + 0.3f * body.Sine(hz * 0.5f) + 0.12f * third.Sine(hz * 3.0f);
      v[i] += x * Perc(t, 0.01f, k == 0 ? 0.12f : 0.22f);
    }
  }
  return Finish(std::move(v), 1.1f, 0.8f, 0.1f);
}

Mono LockedTap() {
  Mono v(Samples(0.09f));
  Noise noise(808);
  Osc thud;
  Svf low;
  for (size_t i = 0; i < v.size(); ++i) {
    float t = Seconds(i);
    // The knock drops from 300 Hz towards 180 Hz within a few hundredths of a second.
    float knock = thud.Sine(180.0f + 120.0f * std::exp(-t / 0.01f)) * Perc(t, 0.001f, 0.018f);
    float felt = low.Low(noise.Next(), 900.0f) * Perc(t, 0.0005f, 0.006f) * 0.5f;
    v[i] = knock + felt;
  }
  return Finish(std::move(v), 1.0f, 0.8f, 0.02f);
}

}  // namespace synth::effects
