#pragma once
// Drum voices for the music, each a mono hit that starts and ends at zero. `seed` varies the
// noise so repeated hits are not identical copies.
#include <cstdint>

#include "tools/synth/Dsp.h"

namespace synth::drums {

Mono Kick(float velocity);  // electronic: a pitch-swept sine with a click
Mono Clap(float velocity, uint32_t seed);
Mono Hat(float velocity, float decay, uint32_t seed);  // metallic noise; long decay = open
Mono Shaker(float velocity, uint32_t seed);
Mono Ride(float velocity, uint32_t seed);   // jazz ride: a ping over a long wash
Mono Chick(float velocity, uint32_t seed);  // hi-hat closed by the foot
Mono Brush(float velocity, uint32_t seed);  // brushed snare
Mono SoftKick(float velocity);              // a felt bass drum, barely there

}  // namespace synth::drums
