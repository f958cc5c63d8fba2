// The music half of the sound manager: one looping track at a time, faded in real time.
#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/audio/SoundManager.h"

namespace game {

void SoundManager::StartMusic(const std::string& name) {
  if (name.empty()) {
    engine::log::Info("Music empty or null");
    return;
  }
  if (name == _currentMusicName) {
    engine::log::Info("Music already playing: {}", name);
    return;
  }
  StopCurrentMusic();
  _currentMusicName = name;
  // A missing clip still takes the current-music place, silently, until files arrive (the
  // page's music comes after the start menu). The track is there at once; its samples decode
  // on the loader thread and it is heard from the frame they arrive in.
  auto& assets = scene().System<engine::Assets>();
  auto clip = assets.LoadClipInBackground(kMusicPath + name);
  engine::SceneObject* child = scene().CreateObject("Music: " + name, &object());
  auto* source = child->Add<engine::AudioSource>();
  source->playOnCreate = false;
  source->mixGroup = _settings.MusicAudioMixerGroup;
  source->loop = true;
  source->priority = kMusicPriority;
  source->mute = _settings.GetMusicMuted();
  source->ignorePause = true;
  source->clip = clip;
  source->Play();
  source->volume = 0.0f;
  SMMusic music;
  music.Source.Reset(source);
  music.FadingIn = true;
  music.TargetVolume = _settings.GetMusicVolumeCorrected();
  music.Timer = 0.0f;
  music.FadingTime = _settings.MusicFadeTime;
  music.Arrivals = assets.arrivals();
  _music = music;
}

void SoundManager::LookForArrivedMusic() {
  auto& assets = scene().System<engine::Assets>();
  if (!_music || _music->Arrivals == assets.arrivals()) return;
  _music->Arrivals = assets.arrivals();
  engine::AudioSource* source = _music->Source.Get();
  if (!source || source->clip) return;
  source->clip = assets.LoadClipInBackground(kMusicPath + _currentMusicName);
  if (!source->clip) return;
  // Faded in from its start, as if it had been there.
  source->volume = 0.0f;
  source->Play();
  _music->FadingIn = true;
  _music->Timer = 0.0f;
}

void SoundManager::StopCurrentMusic() {
  _currentMusicName.clear();
  if (_music) {
    FadeOut(*_music);
    _music.reset();
  }
}

void SoundManager::FadeOut(const SMMusic& music) {
  SMMusicFadingOut fading;
  fading.Source = music.Source;
  fading.Timer = 0.0f;
  fading.FadingTime = _settings.MusicFadeTime;
  engine::AudioSource* source = music.Source.Get();
  fading.StartVolume = source ? source->volume : 0.0f;
  _musicFadingsOut.push_back(fading);
}

void SoundManager::StepMusic() {
  // Real time: music fades go on while the game is paused with a time scale of 0.
  float dt = time().realFrameSeconds;
  LookForArrivedMusic();
  for (size_t i = 0; i < _musicFadingsOut.size();) {
    SMMusicFadingOut& fading = _musicFadingsOut[i];
    engine::AudioSource* source = fading.Source.Get();
    if (!source) {
      _musicFadingsOut.erase(_musicFadingsOut.begin() + i);
      continue;
    }
    fading.Timer += dt;
    if (fading.Timer < fading.FadingTime) {
      source->volume =
          fading.StartVolume * (1.0f - std::clamp(fading.Timer / fading.FadingTime, 0.0f, 1.0f));
      ++i;
    } else {
      scene().Destroy(&source->object());
      _musicFadingsOut.erase(_musicFadingsOut.begin() + i);
    }
  }
  if (_music && _music->FadingIn) {
    _music->Timer += dt;
    engine::AudioSource* source = _music->Source.Get();
    if (_music->Timer < _music->FadingTime) {
      if (source)
        source->volume =
            _music->TargetVolume * std::clamp(_music->Timer / _music->FadingTime, 0.0f, 1.0f);
    } else {
      if (source) source->volume = _music->TargetVolume;
      _music->FadingIn = false;
    }
  }
}

void SoundManager::ApplyMusicVolume() {
  if (!_music) return;
  // A running fade-in ends at once at the new volume.
  _music->FadingIn = false;
  _music->TargetVolume = _settings.GetMusicVolumeCorrected();
  if (engine::AudioSource* source = _music->Source.Get()) source->volume = _music->TargetVolume;
}

void SoundManager::ApplyMusicMute() {
  if (!_music) return;
  // Tracks fading out keep their mute.
  if (engine::AudioSource* source = _music->Source.Get()) source->mute = _settings.GetMusicMuted();
}

}  // namespace game
