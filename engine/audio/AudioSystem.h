#pragma once
// The scene's audio: the mixer, the device that drives it, the global pause, the listener and
// every enabled source. Once per frame, at its end, it sends each source's state to the mixer;
// the silent device then runs the mixer for the frame's duration at once.
//
//   auto& audio = scene.System<AudioSystem>();   // silent device until OpenDevice
//   source->clip = clip; source->Play();
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/internal/AudioDevice.h"
#include "engine/audio/internal/Mixer.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Ears;
class AudioSource;
class Scene;
class Transform;

struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
};

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  // Switches to SDL's audio output (mixing on SDL's thread). On failure it keeps the silent
  // device, logs a warning and returns false; SDL's audio stays started until the system goes
  // or the next open (stopping it waits up to 0.1 s for SDL's device-watching thread, which a
  // start without sound should not).
  bool OpenDevice(const std::string& driver = {});
  // The silent device, or nullptr while SDL's device is in use.
  SilentAudioDevice* silentDevice() const { return silent_; }
  int sampleRate() const { return Mixer::kSampleRate; }

  // Global pause: holds every source that does not ignore it, where it is.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // Holds the whole output at once, music and the sources that ignore the pause too, where it
  // is: for the program while no frames run (its window away). Kept across OpenDevice.
  void SetOutputHeld(bool held);
  bool outputHeld() const { return held_; }
  float volume = 1.0f;  // master gain over everything

  // How many sources are heard at once (default 32).
  void SetVoiceCount(int voices);
  int voiceCount() const { return voiceCount_; }

  // The listener in use, or nullptr.
  Ears* listener() const;
  // The per-channel gain of `source` heard by the current listener, mute and groups included.
  StereoGain GainOf(const AudioSource& source) const;

  void Step(FramePhase phase) override;

 private:
  friend class AudioSource;
  friend class Ears;
  void Register(AudioSource& s);
  void Unregister(AudioSource& s);
  void Register(Ears& l);
  void Unregister(Ears& l);
  void StopVoice(AudioSource& s);
  void Sync();
  void CollectEnded();

  Scene& scene_;
  // Declared before the devices: the SDL device's thread uses the mixer until it is closed.
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<AudioDevice> device_;
  SilentAudioDevice* silent_ = nullptr;
  std::unique_ptr<SdlAudioDevice> failed_;  // the last open that failed, stopped with the system
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Handle<Ears>> listeners_;
  std::vector<VoiceId> ended_;
  bool paused_ = false;
  bool held_ = false;
  int voiceCount_ = Mixer::kDefaultVoices;
};

}  // namespace engine
