#pragma once
// The two music loops. Each is a whole number of bars whose end runs on into its start.
#include <ostream>

#include "tools/synth/Loop.h"

namespace synth::music {

// Upbeat electronic, 125 bpm, 16 bars in A minor: the game's background.
Loop BackgroundMusic(std::ostream* report = nullptr);
// A small swing band, 120 bpm, 16 bars in C: the start-up track.
Loop SwingingPants(std::ostream* report = nullptr);

// One part of a mix on its way to the master.
struct Bus {
  const char* name;
  const Loop* loop;
  float gain;
};

// Level of each bus, for balancing the mix by numbers: "name  rms dBFS  peak dBFS".
void ReportBus(std::ostream* report, const char* name, const Loop& bus);

}  // namespace synth::music
