#include "engine/audio/internal/AudioDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(int, flightline_sound_open, (int rate, int channels, int lead, int most), {
  if (!Module["sound"]) return 0;
  return Module["sound"].open(rate, channels, lead, most) ? 1 : 0;
});
// How many frames the output wants now to stay its lead ahead (0 while it cannot play).
EM_JS(int, flightline_sound_wanted, (), {
  return Module["sound"] ? Module["sound"].wanted() : 0;
});
EM_JS(void, flightline_sound_push, (const float* samples, int frames), {
  Module["sound"].push(HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2), frames);
});
EM_JS(void, flightline_sound_hold, (int held), {
  if (Module["sound"]) Module["sound"].hold(!!held);
});
// clang-format on

}  // namespace

bool PageAudioDevice::Open() {
  if (!flightline_sound_open(Mixer::kSampleRate, Mixer::kChannels, kFirstLead, kMostLead)) {
    error_ = "the page has no audio output (no Web Audio with AudioWorklet)";
    return false;
  }
  return true;
}

void PageAudioDevice::Advance(float) {
  if (held_) return;  // a held output plays on what it has, then waits with every voice
  int frames = flightline_sound_wanted();
  if (frames <= 0) return;
  block_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
  mixer_.Mix(block_.data(), frames);
  flightline_sound_push(block_.data(), frames);
}

void PageAudioDevice::Hold(bool held) {
  held_ = held;
  flightline_sound_hold(held ? 1 : 0);
}

}  // namespace engine
#endif
