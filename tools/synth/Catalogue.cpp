/*
 * Turns the entries of Sounds.def into one list of assets, each with a name, a path and a deferred
 * render. Effects become mono audio and tracks stereo, and nothing is rendered until an asset's
 * render is called.
 */
#include "tools/synth/Catalogue.h"

#include "tools/synth/Effects.h"
#include "tools/synth/Music.h"

namespace synth {

namespace {

Audio FromMono(const Mono& v) {
  Audio a;
  a.channels = 1;
  a.sampleRate = kSampleRate;
  a.samples = v;
  return a;
}

Audio FromLoop(const Loop& loop) {
  Audio a;
  a.channels = 2;
  a.sampleRate = kSampleRate;
  a.samples.resize(loop.frames() * 2);
  for (int i = 0; i < loop.frames(); ++i) {
    // Samples are interleaved: frame 3 fills slots 6 (left) and 7 (right).
    a.samples[2 * i] = loop.l[i];
    a.samples[2 * i + 1] = loop.r[i];
  }
  return a;
}

Asset Effect(std::string name, Mono (*make)()) {
  // The path is built first, because name is moved from below.
  std::string path = "SoundManager/Sounds/" + name + ".wav";
  return {std::move(name), std::move(path), false,
          [make](std::ostream*) { return FromMono(make()); }};
}

Asset Track(std::string name, Loop (*make)(std::ostream*)) {
  std::string path = "SoundManager/Music/" + name + ".wav";
  return {std::move(name), std::move(path), true, [make](std::ostream* report) {
            if (report) *report << "mix:\n";
            return FromLoop(make(report));
          }};
}

}  // namespace

const std::vector<Asset>& Catalogue() {
  // Built on the first call and kept, so references into it stay valid.
  static const std::vector<Asset> kAssets = {
#define SYNTH_EFFECT(name, renderer) Effect(name, renderer),
#define SYNTH_TRACK(name, renderer) Track(name, renderer),
#include "tools/synth/Sounds.def"
#undef SYNTH_EFFECT
#undef SYNTH_TRACK
  };
  return kAssets;
}

}  // namespace synth
