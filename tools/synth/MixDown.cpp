/*
 * Sums weighted buses into one loop, masters it and optionally writes levels to a stream.
 */
#include <algorithm>
#include <cmath>

#include "tools/synth/Music.h"

namespace synth::music {

namespace {

// "name  rms dBFS  peak dBFS"
void ReportBus(std::ostream* report, const char* name, const Loop& bus) {
  if (!report) return;
  double sum = 0.0;
  for (int i = 0; i < bus.frames(); ++i) sum += bus.l[i] * bus.l[i] + bus.r[i] * bus.r[i];
  // The mean covers both channels, hence twice the frame count; an empty bus divides by 2 instead
  // of 0.
  double rms = std::sqrt(sum / (2.0 * std::max(bus.frames(), 1)));
  float peak = std::max(Peak(bus.l), Peak(bus.r));
  auto db = [](double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; };
  *report << "  " << name << "  rms " << db(rms) << " dBFS  peak " << db(peak) << " dBFS\n";
}

}  // namespace

Loop MixDown(std::initializer_list<Bus> buses, float drive, std::ostream* report) {
  // The first bus sets the length, so the list must not be empty.
  Loop mix(buses.begin()->loop->frames());
  for (const Bus& b : buses) {
    // Levels are reported before the bus gain is applied.
    ReportBus(report, b.name, *b.loop);
    mix.Mix(*b.loop, b.gain);
  }
  Master(mix, drive, DbToGain(-1.0f));
  ReportBus(report, "master", mix);
  return mix;
}

}  // namespace synth::music
