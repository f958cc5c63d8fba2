#pragma once
// Pitched instruments for the music. Each renders one note: `midi` pitch, `gate` seconds held,
// `velocity` 0..1; the result includes the release tail and starts and ends at zero.
#include <cstdint>

#include "tools/synth/Dsp.h"

namespace synth::voices {

// Electronic set.
Mono SynthBass(float midi, float gate, float velocity);
Mono Pad(float midi, float gate, uint32_t seed);     // slow detuned saws, one side of the stereo
Mono Arp(float midi, float gate, float brightness);  // short plucked saw-square
Mono Lead(float midi, float gate, float velocity);
Mono Mallet(float midi, float gate, float velocity);  // FM pluck for the hook

// Swing band.
Mono UprightBass(float midi, float gate, float velocity);  // plucked string
Mono Piano(float midi, float gate, float velocity);
Mono Vibes(float midi, float gate, float velocity);
Mono Clarinet(float midi, float gate, float velocity);

}  // namespace synth::voices
