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
// Soft cues under those: the feel of the play, quieter than every sound above.
Mono Launch();     // a short airy whoosh: the arrow leaves the launcher
Mono DrawTone1();  // the drawing tone, one soft note a stretch of the stroke, rising with it
Mono DrawTone2();
Mono DrawTone3();
Mono DrawTone4();
Mono DrawTone5();
Mono FailSting();  // two falling soft notes: the level failed
Mono LockedTap();  // a dull muted knock: a locked level pressed

}  // namespace synth::effects
