#pragma once
// The two music loops. Each is a whole number of bars whose end runs on into its start.
#include <initializer_list>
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

// Sums the buses, limits the sum at `drive` and sets its peak to -1 dBFS; reports each bus's
// level and the master's when `report` is given, for balancing the mix by numbers.
Loop MixDown(std::initializer_list<Bus> buses, float drive, std::ostream* report);

}  // namespace synth::music
