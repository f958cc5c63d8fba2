#include <SDL2/SDL.h>

#include "engine/audio/internal/AudioDevice.h"
#include "engine/core/internal/SdlLibrary.h"
#include "engine/log/internal/QuietStderr.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback to return, so the mixer outlives every Mix call.
  if (device_ != 0) sdl_->CloseAudioDevice(device_);
  if (subsystemStarted_) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(const std::string& driver) {
  // Without a sound card the sound libraries under SDL print their own errors; SDL's error
  // says it in one line, which the caller reports.
  log::QuietStderr quiet;
  std::string missing;
  sdl_ = Sdl(&missing);
  if (!sdl_) {
    error_ = "cannot start the audio system: " + missing;
    return false;
  }
  if (!driver.empty()) sdl_->SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = std::string("cannot start the audio system: ") + sdl_->GetError();
    return false;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = Mixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 512;  // about 11 ms a callback
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware takes, so the mixer stays at
  // its own rate and format.
  device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = std::string("cannot open the audio device: ") + sdl_->GetError();
    return false;
  }
  sdl_->PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Hold(bool held) {
  // A held device stops calling the mixer: every voice stays where it was.
  if (device_ != 0) sdl_->PauseAudioDevice(device_, held ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
