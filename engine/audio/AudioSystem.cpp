#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Ears.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : scene_(scene), mixer_(std::make_unique<Mixer>()) {
  auto silent = std::make_unique<SilentAudioDevice>(*mixer_);
  silent_ = silent.get();
  device_ = std::move(silent);
  // At the end of the frame: after every update, after the sound manager's after-frame
  // placement of sources, and after destroyed sources have stopped.
  scene.AddStep(FramePhase::EndOfFrame, this);
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice(const std::string& driver) {
#ifdef __EMSCRIPTEN__
  // The page's own output (an AudioWorklet fed ahead), not SDL's callbacks on the page thread.
  (void)driver;
  auto page = std::make_unique<PageAudioDevice>(*mixer_);
  if (!page->Open()) {
    log::Warning("no sound: the game plays silent ({})", page->error());
    return false;
  }
  silent_ = nullptr;
  device_ = std::move(page);
  device_->Hold(held_);
  return true;
#else
  failed_.reset();  // so this open starts SDL's audio afresh, with this driver
  auto sdl = std::make_unique<SdlAudioDevice>(*mixer_);
  if (!sdl->Open(driver)) {
    log::Warning("no sound: the game plays silent ({})", sdl->error());
    failed_ = std::move(sdl);
    return false;
  }
  silent_ = nullptr;
  device_ = std::move(sdl);
  device_->Hold(held_);
  return true;
#endif
}

void AudioSystem::SetOutputHeld(bool held) {
  held_ = held;
  device_->Hold(held);
}

void AudioSystem::SetVoiceCount(int voices) {
  voiceCount_ = std::clamp(voices, 0, Mixer::kCapacity);
  mixer_->SetAudibleVoices(voiceCount_);
}

void AudioSystem::Register(AudioSource& s) {
  if (s.registered_) return;
  s.registered_ = true;
  sources_.emplace_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) {
  s.registered_ = false;
  std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return !h || h.Get() == &s; });
}

void AudioSystem::Register(Ears& l) { listeners_.emplace_back(&l); }

void AudioSystem::Unregister(Ears& l) {
  std::erase_if(listeners_, [&](const Handle<Ears>& h) { return !h || h.Get() == &l; });
}

Ears* AudioSystem::listener() const {
  for (const auto& h : listeners_) {
    if (h && h->takesPart()) return h.Get();
  }
  return nullptr;
}

void AudioSystem::StopVoice(AudioSource& s) { mixer_->Stop(s.voice_); }

StereoGain AudioSystem::GainOf(const AudioSource& s) const {
  float gain = s.mute ? 0.0f : s.volume * volume;
  if (s.mixGroup) gain *= s.mixGroup->EffectiveVolume();
  const float blend = std::clamp(s.positional, 0.0f, 1.0f);
  if (blend <= 0.0f) return {gain, gain};

  Vec3 relative = s.transform().position();
  if (Ears* l = listener()) {
    relative = l->transform().InverseTransformDirection(relative - l->transform().position());
  }
  const float distance = glm::length(relative);
  const float nearest = std::max(s.minDistance, 1e-4f);
  const float farthest = std::max(s.maxDistance, nearest);
  // Inverse-distance roll-off: full volume inside minDistance, no quieter beyond maxDistance.
  const float attenuation = nearest / std::clamp(distance, nearest, farthest);
  const float pan = distance > 1e-6f ? std::clamp(relative.x / distance, -1.0f, 1.0f) : 0.0f;
  // Balance pan: the centre keeps both channels at full gain; hard right silences the left.
  const float left = std::min(1.0f, 1.0f - pan) * attenuation;
  const float right = std::min(1.0f, 1.0f + pan) * attenuation;
  return {gain * ((1.0f - blend) + blend * left), gain * ((1.0f - blend) + blend * right)};
}

void AudioSystem::CollectEnded() {
  ended_.clear();
  mixer_->TakeEnded(ended_);
  for (VoiceId id : ended_) {
    for (auto& h : sources_) {
      if (h && h->voice_ == id) {
        h->voice_ = 0;
        h->playing_ = false;
        break;
      }
    }
  }
}

void AudioSystem::Sync() {
  CollectEnded();
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  for (auto& h : sources_) {
    AudioSource& s = *h;
    VoiceParams params;
    StereoGain g = GainOf(s);
    params.gainLeft = g.left;
    params.gainRight = g.right;
    params.priority = std::clamp(s.priority, 0, 256);
    params.loop = s.loop;
    params.paused = paused_ && !s.ignorePause;
    if (s.startPending_) {
      // A clip still loading its samples in the background starts once they are there.
      if (s.clip && s.clip->loadState() == SampleState::Loading) continue;
      s.startPending_ = false;
      auto data = s.clip ? s.clip->data() : nullptr;
      if (!data || data->frames() == 0) {
        s.playing_ = false;
        continue;
      }
      s.voice_ = mixer_->Start(std::move(data), params);
      if (s.voice_ == 0) {
        log::Warning("cannot play '{}': all {} mixer voices are taken", s.clip->name(),
                     Mixer::kCapacity);
        s.playing_ = false;
      }
    } else if (s.voice_ != 0) {
      mixer_->Update(s.voice_, params);
    }
  }
  mixer_->Flush();
  device_->Advance(scene_.time().realFrameSeconds);
  // The silent device has mixed by now: a clip that ran out in this frame reads as stopped.
  CollectEnded();
}

void AudioSystem::Step(FramePhase phase) {
  if (phase == FramePhase::EndOfFrame) Sync();
}

}  // namespace engine
