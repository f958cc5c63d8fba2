#pragma once
// The game's sound effects, each a short mono clip that starts and ends at zero.
#include "tools/synth/Dsp.h"

namespace synth::effects {

Mono ButtonClick();     // a crisp interface click
Mono Click1();          // a softer, woody tick
Mono PhaserUp();        // a rising phased zap: the arrow leaving
Mono Explosion1();      // a target hit
Mono Explosion2();      // a heavier hit
Mono ExplosionArrow();  // the arrow blown up: a deep blast
Mono GetStar();         // a bright rising chime: level cleared

}  // namespace synth::effects
