/*
 * Turns elapsed real time into whole 48 kHz frames, carrying the fraction to the next call, and
 * runs the mixer for that many, either into a buffer or only moving the voices on.
 */
#include <cmath>

#include "engine/audio/internal/AudioDevice.h"

namespace engine {

void SilentAudioDevice::Advance(float realSeconds) {
  double exact = carry_ + static_cast<double>(realSeconds) * Mixer::kSampleRate;
  // The small tolerance absorbs float rounding of steps like 1/60 s (800.00004 frames).
  double whole = std::floor(exact + 1e-3);
  carry_ = exact - whole;
  // Rounding up leaves a negative remainder: 799.9996 gives 800 frames and -0.0004, which is
  // dropped.
  if (carry_ < 0.0) carry_ = 0.0;
  MixFrames(static_cast<int>(whole));
}

void SilentAudioDevice::MixFrames(int frames) {
  if (frames < 0) frames = 0;
  framesMixed_ += frames;
  if (!mixing()) {
    lastBlock_.clear();
    mixer_.Advance(frames);
    return;
  }
  lastBlock_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
  mixer_.Mix(lastBlock_.data(), frames);
  if (recording_) recorded_.insert(recorded_.end(), lastBlock_.begin(), lastBlock_.end());
}

}  // namespace engine
