#pragma once
// Backends that drive the mixer. The SDL device mixes on SDL's audio thread in real time; the
// silent device mixes on the main thread, exactly as many frames as the frame's real duration,
// so headless runs are repeatable and tests can read what would have been heard (SetMixing).
#include <string>
#include <vector>

#include "engine/audio/internal/Mixer.h"

namespace engine {

struct SdlCalls;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once per frame, after the frame's commands were flushed.
  virtual void Advance(float realSeconds) = 0;
  // Holds the output where it is (true) or lets it go on; a device that mixes only when
  // advanced has nothing to hold.
  virtual void Hold(bool /*held*/) {}
};

class SilentAudioDevice : public AudioDevice {
 public:
  explicit SilentAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  void Advance(float realSeconds) override;
  // Runs the mixer exactly `frames` frames now (see SetMixing).
  void MixFrames(int frames);

  // While mixing, each Advance makes the samples (lastBlock, the recording); otherwise, as
  // by default, the voices only move on exactly as they would (nobody hears a silent device)
  // and lastBlock is empty.
  void SetMixing(bool on) { mixing_ = on; }
  bool mixing() const { return mixing_ || recording_; }
  // Interleaved stereo of the last Advance, while mixing.
  const std::vector<float>& lastBlock() const { return lastBlock_; }
  // While recording (which mixes), every block is appended to recording().
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<float>& recording() const { return recorded_; }
  void ClearRecording() { recorded_.clear(); }
  // Frames mixed since the device was made.
  long framesMixed() const { return framesMixed_; }

 private:
  Mixer& mixer_;
  double carry_ = 0.0;  // fraction of a frame left over from earlier frames
  std::vector<float> lastBlock_;
  std::vector<float> recorded_;
  bool recording_ = false;
  bool mixing_ = false;
  long framesMixed_ = 0;
};

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output at 48 kHz stereo float (SDL converts if the hardware differs)
  // and starts mixing. `driver` picks an SDL audio driver ("dummy" in tests); empty: SDL's
  // choice. False with the reason in error().
  bool Open(const std::string& driver = {});
  void Advance(float) override {}
  void Hold(bool held) override;
  const std::string& error() const { return error_; }

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);
  Mixer& mixer_;
  const SdlCalls* sdl_ = nullptr;  // once Open has opened SDL
  unsigned device_ = 0;
  bool subsystemStarted_ = false;
  std::string error_;
};

#ifdef __EMSCRIPTEN__
// The page's sound: the page thread mixes ahead into the queue of an AudioWorklet, which plays
// it on the browser's audio thread, so a long frame of the game no longer starves the output
// (the mixer ran on the page thread's own audio callbacks, which a long frame held up). The
// lead grows when the queue ran dry and shrinks slowly while it holds (web/site/sound.js).
class PageAudioDevice : public AudioDevice {
 public:
  // Queued ahead of the output at the start, and at most (frames at 48 kHz: 60 and 400 ms).
  static constexpr int kFirstLead = 2880;
  static constexpr int kMostLead = 19200;

  explicit PageAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  // Asks the page for its audio output; false with the reason in error() when it has none.
  bool Open();
  void Advance(float realSeconds) override;
  void Hold(bool held) override;
  const std::string& error() const { return error_; }

 private:
  Mixer& mixer_;
  std::vector<float> block_;
  bool held_ = false;
  std::string error_;
};
#endif

}  // namespace engine
