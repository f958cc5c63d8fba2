#pragma once
// A stereo music loop of fixed length. Whatever is written past its end wraps round to its
// start, so note tails and echoes at the end ring on into the beginning and the loop joins
// without a seam.
#include <cmath>

#include "tools/synth/Dsp.h"

namespace synth {

class Loop {
 public:
  explicit Loop(int frames) : l(frames, 0.0f), r(frames, 0.0f) {}
  int frames() const { return static_cast<int>(l.size()); }

  // Adds a mono voice at `start` with a gain and an equal-power pan (-1 left .. 1 right).
  void Add(int start, const Mono& voice, float gain, float pan = 0.0f);
  // Adds another loop of the same length.
  void Mix(const Loop& other, float gain);
  // Multiplies by a gain that is a function of the frame (ducking, fades that repeat).
  template <typename F>
  void Shape(F gainAt) {
    for (int i = 0; i < frames(); ++i) {
      float g = gainAt(i);
      l[i] *= g;
      r[i] *= g;
    }
  }

  Mono l, r;
};

// Runs a stereo effect over a loop as though the loop had always been playing: a first pass
// settles the effect's state, the second writes. `fx(inL, inR, outL, outR)`.
template <typename Fx>
void RunLooped(const Loop& in, Loop& out, Fx& fx) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < in.frames(); ++i) {
      float ol, orr;
      fx(in.l[i], in.r[i], ol, orr);
      if (pass == 1) {
        out.l[i] += ol;
        out.r[i] += orr;
      }
    }
  }
}

// A small plate-like reverb (parallel damped combs into series allpasses, per channel).
class Reverb {
 public:
  Reverb(float roomSize, float damping, float width);
  void operator()(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    Mono buffer;
    int at = 0;
    float store = 0.0f;
  };
  struct Allpass {
    Mono buffer;
    int at = 0;
  };
  float Channel(float in, Comb* combs, Allpass* allpasses);
  Comb combsL_[8], combsR_[8];
  Allpass allL_[4], allR_[4];
  float feedback_, damping_, width_;
};

// A ping-pong echo with a darkening feedback path.
class PingPong {
 public:
  PingPong(int delayFrames, float feedback, float toneHz);
  void operator()(float inL, float inR, float& outL, float& outR);

 private:
  Mono l_, r_;
  int at_ = 0;
  float feedback_, toneHz_;
  OnePole toneL_, toneR_;
};

// Soft-limits a loop's sum and scales it to `peak`.
void Master(Loop& loop, float drive, float peak);

}  // namespace synth
