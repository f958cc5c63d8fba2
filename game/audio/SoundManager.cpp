/*
 * Runs the sound effects of the one manager registered with the current scene and passes music
 * requests on to it. Static calls go through Instance, which creates the manager when it is first
 * needed. Play either refuses a request or lists a new source, then starts a preloaded clip at
 * once or leaves the rest to LoadClip. Stop only silences a sound; CleanUpOneFinished later drops
 * it from _sounds, marks its handle invalid and destroys its object. Volumes and mutes are kept in
 * _settings, and the Apply methods carry them to the sources already listed.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"

namespace game {

namespace {

// What the manager keeps "static": which manager registered and whether it is gone. It lives
// with the scene, so each run of the game (and each test's scene) starts afresh.
struct Registry : engine::SceneSystem {
  explicit Registry(engine::Scene&) {}
  engine::Handle<SoundManager> _instance;
  // Never cleared again, so a scene gets one registered manager in its life.
  bool _inited = false;
  bool applicationIsQuitting = false;
};

Registry* CurrentRegistry() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? &scene->System<Registry>() : nullptr;
}

}  // namespace

// ---- Access -----------------------------------------------------------------------------

SoundManager* SoundManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  Registry& registry = scene->System<Registry>();
  // A late call while the scene is being torn down must not build a fresh manager, so callers have
  // to accept null.
  if (registry.applicationIsQuitting) {
    engine::log::Warning(
        "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - "
        "returning null.",
        "SoundManager");
    return nullptr;
  }
  if (registry._inited) return registry._instance.Get();
  // OnCreate runs inside Add and registers the new manager.
  return scene->CreateObject(kObjectName)->Add<SoundManager>();
}

// Looks without creating anything: neither the registry nor the manager comes into being through
// this call.
SoundManager* SoundManager::Registered(const engine::Scene& scene) {
  const Registry* registry = scene.FindSystem<Registry>();
  return registry && registry->_inited ? registry->_instance.Get() : nullptr;
}

// Tells only that the manager has not been destroyed. It is also true before one exists and when
// no scene is current, so Instance may still return null afterwards.
bool SoundManager::IsValid() {
  Registry* registry = CurrentRegistry();
  return !registry || !registry->applicationIsQuitting;
}

// ---- Lifecycle --------------------------------------------------------------------------

void SoundManager::OnCreate() {
  Registry& registry = scene().System<Registry>();
  // A second manager removes its own object and leaves registered_ false. The frame methods and
  // OnRemove then skip it; otherwise its removal would mark the real manager as gone.
  if (registry._inited) {
    scene().Destroy(&object());
    return;
  }
  // Registered before the settings are read, so a call to Instance from here on finds this manager
  // and does not create another.
  registry._inited = true;
  registry._instance.Reset(this);
  registered_ = true;
  // The game has one scene, so there is no scene change for the manager to survive.

  auto& resources = scene().System<engine::Assets>();
  if (auto record = SoundManagerSettings::FromResources(resources)) {
    _settings = std::move(*record);
  } else {
    engine::log::Warning("SoundManagerSettings not founded resources. Using default settings");
    _settings = SoundManagerSettings();
  }
  // The stored values must be read after the record is in place, since either assignment above
  // replaces _settings as a whole.
  _settings.LoadSettings(Store());
  for (const auto& clip : _settings.PreloadedLoadedClips) {
    if (!_preloadedClips.emplace(clip->name(), PreloadedClip{clip, 1}).second) {
      engine::log::Warning(
          "SoundManagerSettings: preloaded clip '{}' is listed twice; kept the first",
          clip->name());
    }
  }
  ApplySoundVolume();
  ApplyMusicVolume();
  ApplySoundMute();
  ApplyMusicMute();
}

void SoundManager::OnRemove() {
  if (!registered_) return;
  scene().System<Registry>().applicationIsQuitting = true;
}

void SoundManager::OnFrame() {
  if (!registered_) return;
  CleanUpOneFinished();
  StepMusic();
}

void SoundManager::OnAfterFrame() {
  if (!registered_) return;
  for (const Sound& sound : _sounds) {
    if (!sound->IsAttachedToTransform) continue;
    // Positions are copied after the frame's own updates, so the sound does not trail its target.
    // When the target has gone, the sound stays where it last was.
    engine::SceneObject* target = sound->Attach.Get();
    engine::AudioSource* source = sound->Source.Get();
    if (target && source) source->transform().SetPosition(target->transform.position());
  }
}

engine::Settings& SoundManager::Store() { return scene().System<engine::Storage>().settings(); }

// ---- Playing ----------------------------------------------------------------------------

SoundManager::Sound SoundManager::Start(const std::string& name, bool pausable) {
  auto sound = std::make_shared<SMSound>();
  sound->Name = name;
  // Each sound has an object of its own, which lets the clean-up destroy the source without
  // touching the others.
  engine::SceneObject* child = scene().CreateObject("Sound: " + name, &object());
  auto* source = child->Add<engine::AudioSource>();
  // There is no clip yet; the callers call Play once they have set one.
  source->playOnCreate = false;
  source->mixGroup = _settings.SoundAudioMixerGroup;
  source->priority = kSoundPriority;
  source->mute = _settings.GetSoundMuted();
  source->volume = _settings.GetSoundVolumeCorrected();
  source->ignorePause = !pausable;
  sound->Source.Reset(source);
  sound->IsValid = true;
  // Listed before its clip has arrived, so a sound still loading already counts towards the limits
  // in Play.
  _sounds.push_back(sound);
  return sound;
}

SoundManager::Sound SoundManager::Play(const std::string& name,
                                       const std::shared_ptr<engine::ContentBundle>& bundle,
                                       bool pausable) {
  // A refusal gives a handle with no source and IsValid false, not null, so chained setters still
  // work on it.
  auto refused = [&] {
    auto sound = std::make_shared<SMSound>();
    sound->Name = name;
    return sound;
  };
  if (name.empty()) {
    engine::log::Info("Sound null or empty");
    return refused();
  }
  // Finished sounds count too until the clean-up has removed them, so a quick burst of one name
  // can be refused shortly after the earlier ones fell silent.
  long same = std::count_if(_sounds.begin(), _sounds.end(),
                            [&](const Sound& s) { return s->Name == name; });
  if (same >= kMaxSoundsOfOneName) {
    engine::log::Info("Too much duplicates for sound: {}", name);
    return refused();
  }
  if (static_cast<int>(_sounds.size()) >= kMaxSounds) {
    engine::log::Info("Too much sounds");
    return refused();
  }
  Sound sound = Start(name, pausable);
  // A preloaded clip wins by name even when a bundle is given, and it starts without waiting for a
  // load.
  if (auto it = _preloadedClips.find(name); it != _preloadedClips.end()) {
    sound->Source->clip = it->second.clip;
    sound->Source->Play();
  } else {
    sound->LoadingRoutine = StartRoutine(LoadClip(sound, bundle));
  }
  return sound;
}

SoundManager::Sound SoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip,
                                       bool pausable) {
  std::string name = clip ? clip->name() : std::string();
  // Only the total is limited here; the limit on sounds of one name applies to requests by name.
  if (static_cast<int>(_sounds.size()) >= kMaxSounds) {
    engine::log::Info("Too much sounds");
    auto sound = std::make_shared<SMSound>();
    sound->Name = name;
    return sound;
  }
  Sound sound = Start(name, pausable);
  sound->Source->clip = clip;
  sound->Source->Play();
  return sound;
}

// Both parameters are taken by value because the routine outlives the call: its own references
// keep the sound and the bundle alive across the waits.
engine::Routine SoundManager::LoadClip(Sound sound, std::shared_ptr<engine::ContentBundle> bundle) {
  // Set before the wait for a turn, so that the clean-up does not take the silent sound for a
  // finished one and Stop knows there is a routine to end.
  sound->IsLoading = true;
  while (_loadingInProgress) co_await engine::NextFrame{};
  // Nothing is awaited between the test and this line, so when several routines wait, one takes
  // the flag and the others go on waiting. Clips are thus loaded one at a time.
  _loadingInProgress = true;
  // Lets Stop tell the sound that holds the flag from those still waiting for it.
  sound->IsPossessedLoading = true;
  std::shared_ptr<engine::AudioClip> clip;
  {
    engine::AssetRequest<engine::AudioClip> request =
        bundle
            ? bundle->RequestAsset<engine::AudioClip>(sound->Name)
            : scene().System<engine::Assets>().Request<engine::AudioClip>(kSoundPath + sound->Name);
    while (!request.isDone()) co_await engine::NextFrame{};
    clip = request.asset();
  }
  // The flag is given back whether or not a clip was found, or the loads behind this one would
  // never start.
  sound->IsPossessedLoading = false;
  _loadingInProgress = false;
  if (!clip) engine::log::Info("Sound not loaded: {}", sound->Name);
  sound->IsLoading = false;
  if (engine::AudioSource* source = sound->Source.Get()) {
    source->clip = clip;
    source->Play();
  }
}

// The name is a copy, since the caller's string may be gone by the time the delay ends.
engine::Routine SoundManager::PlayDelayed(std::string name, float delay, bool pausable) {
  float timer = delay;
  while (timer > 0.0f) {
    // A pausable sound counts down in game time and the other kind in real time. With a delay of
    // 0.5 and frames of 0.2 the timer goes 0.3, 0.1, -0.1, so the sound plays after three waits; a
    // delay of zero plays without waiting.
    timer -= pausable ? time().frameSeconds : time().realFrameSeconds;
    co_await engine::NextFrame{};
  }
  Play(name, nullptr, pausable);
}

void SoundManager::Stop(SMSound& sound) {
  if (sound.IsLoading) {
    StopRoutine(sound.LoadingRoutine);
    if (sound.IsPossessedLoading) {
      // The stopped routine will not reach its own release of the flag. Left set, it would hold up
      // all later loads.
      _loadingInProgress = false;
      sound.IsPossessedLoading = false;
    }
    sound.IsLoading = false;
  } else if (engine::AudioSource* source = sound.Source.Get()) {
    source->Stop();
  }
}

// ---- Clean-up ---------------------------------------------------------------------------

bool SoundManager::IsFinished(const SMSound& sound) const {
  if (sound.IsLoading) return false;
  const engine::AudioSource* source = sound.Source.Get();
  // With its source gone the sound can never play again, so it counts as finished and leaves the
  // list.
  if (!source) return true;
  if (source->isPlaying()) return false;
  // Play may have been called while the samples are still loading; the silence then is a start to
  // come, not an end.
  if (source->clip && source->clip->loadState() == engine::SampleState::Loading) return false;
  // The global pause holds a pausable sound where it is: it is not done yet.
  auto* audio = scene().FindSystem<engine::AudioSystem>();
  if (!source->ignorePause && audio && audio->paused()) return false;
  return true;
}

void SoundManager::CleanUpOneFinished() {
  // One a frame: a burst of short sounds drains over a few frames.
  auto it =
      std::find_if(_sounds.begin(), _sounds.end(), [&](const Sound& s) { return IsFinished(*s); });
  if (it == _sounds.end()) return;
  // This copy keeps the sound alive past the erase, as its source is still needed below.
  Sound sound = *it;
  sound->IsValid = false;
  _sounds.erase(it);
  if (engine::AudioSource* source = sound->Source.Get()) scene().Destroy(&source->object());
}

// ---- Registered clips -------------------------------------------------------------------

void SoundManager::Register(const std::string& name) {
  auto clip = scene().System<engine::Assets>().Load<engine::AudioClip>(kSoundPath + name);
  // A name that cannot be loaded is not registered, so a later Play tries to load it again.
  if (!clip) return;
  if (!clip->loadsOwnSamples) clip->LoadSamples();
  // A repeated name keeps the first clip and raises the level. Two registrations give level 2; the
  // first Unregister lowers it to 1 and the second removes the clip.
  auto [it, added] = _preloadedClips.emplace(name, PreloadedClip{clip, 1});
  if (!added) ++it->second.level;
}

void SoundManager::Unregister(const std::string& name, bool force) {
  auto it = _preloadedClips.find(name);
  if (it == _preloadedClips.end()) return;
  if (it->second.level >= 2 && !force) {
    --it->second.level;
    return;
  }
  // Copied before the erase, which destroys the entry that the iterator points to.
  std::shared_ptr<engine::AudioClip> clip = it->second.clip;
  _preloadedClips.erase(it);
  if (!clip->loadsOwnSamples) clip->ReleaseSamples();
}

// ---- Volumes ----------------------------------------------------------------------------

void SoundManager::ApplySoundVolume() {
  float volume = _settings.GetSoundVolumeCorrected();
  for (const Sound& sound : _sounds) {
    // The same product as in SMSound::SetVolume, so the sounds keep their proportions: at a
    // corrected volume of 0.5, shares of 1 and 0.4 become 0.5 and 0.2.
    if (engine::AudioSource* source = sound->Source.Get())
      source->volume = volume * sound->SelfVolume;
  }
}

void SoundManager::ApplySoundMute() {
  for (const Sound& sound : _sounds) {
    // Mute is separate from volume, so unmuting needs no volume to be restored.
    if (engine::AudioSource* source = sound->Source.Get()) source->mute = _settings.GetSoundMuted();
  }
}

// ---- Static operations ------------------------------------------------------------------

SoundManager::Sound SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  SoundManager* m = Instance();
  return m ? m->Play(clip, true) : nullptr;
}

SoundManager::Sound SoundManager::PlaySoundUI(const std::shared_ptr<engine::AudioClip>& clip) {
  SoundManager* m = Instance();
  return m ? m->Play(clip, false) : nullptr;
}

SoundManager::Sound SoundManager::PlaySound(const std::string& name,
                                            const std::shared_ptr<engine::ContentBundle>& bundle) {
  SoundManager* m = Instance();
  return m ? m->Play(name, bundle, true) : nullptr;
}

SoundManager::Sound SoundManager::PlaySoundUI(
    const std::string& name, const std::shared_ptr<engine::ContentBundle>& bundle) {
  SoundManager* m = Instance();
  return m ? m->Play(name, bundle, false) : nullptr;
}

SoundManager::Sound SoundManager::PlaySound(const std::string& name) {
  // With a null bundle the clip is looked for among the game's assets, under kSoundPath.
  return PlaySound(name, nullptr);
}

SoundManager::Sound SoundManager::PlaySoundUI(const std::string& name) {
  return PlaySoundUI(name, nullptr);
}

void SoundManager::PlaySoundWithDelay(const std::string& name, float delay, bool pausable) {
  // The routine belongs to the manager, so the countdown does not depend on the caller staying
  // alive.
  if (SoundManager* m = Instance()) m->StartRoutine(m->PlayDelayed(name, delay, pausable));
}

void SoundManager::LoadSound(const std::string& name) {
  if (SoundManager* m = Instance()) m->Register(name);
}

void SoundManager::UnloadSound(const std::string& name, bool force) {
  // Unloading is common during shutdown, and this test avoids the warning Instance would log then.
  if (!IsValid()) return;
  if (SoundManager* m = Instance()) m->Unregister(name, force);
}

void SoundManager::Pause() {
  if (SoundManager* m = Instance()) m->scene().System<engine::AudioSystem>().SetPaused(true);
}

void SoundManager::UnPause() {
  if (SoundManager* m = Instance()) m->scene().System<engine::AudioSystem>().SetPaused(false);
}

void SoundManager::StopAllPausableSounds() {
  SoundManager* m = Instance();
  if (!m) return;
  // Stopping never changes the list, so walking it is safe.
  for (const Sound& sound : m->_sounds) {
    engine::AudioSource* source = sound->Source.Get();
    // The flag is read from the source, so a later SetPausable counts. A pausable sound that is
    // still loading has a source as well, and its load is cancelled.
    if (source && !source->ignorePause) m->Stop(*sound);
  }
}

void SoundManager::SetMusicVolume(float volume) {
  if (SoundManager* m = Instance()) {
    // The setting changes first, because the Apply method reads the new value from _settings.
    m->_settings.SetMusicVolume(volume, m->Store());
    m->ApplyMusicVolume();
  }
}

float SoundManager::GetMusicVolume() {
  SoundManager* m = Instance();
  // Without a manager the volume reads as 0, while the mute queries answer false.
  return m ? m->_settings.GetMusicVolume() : 0.0f;
}

void SoundManager::SetMusicMuted(bool muted) {
  if (SoundManager* m = Instance()) {
    m->_settings.SetMusicMuted(muted, m->Store());
    m->ApplyMusicMute();
  }
}

bool SoundManager::GetMusicMuted() {
  SoundManager* m = Instance();
  return m && m->_settings.GetMusicMuted();
}

void SoundManager::SetSoundVolume(float volume) {
  if (SoundManager* m = Instance()) {
    m->_settings.SetSoundVolume(volume, m->Store());
    m->ApplySoundVolume();
  }
}

float SoundManager::GetSoundVolume() {
  SoundManager* m = Instance();
  return m ? m->_settings.GetSoundVolume() : 0.0f;
}

void SoundManager::SetSoundMuted(bool muted) {
  if (SoundManager* m = Instance()) {
    m->_settings.SetSoundMuted(muted, m->Store());
    m->ApplySoundMute();
  }
}

bool SoundManager::GetSoundMuted() {
  SoundManager* m = Instance();
  return m && m->_settings.GetSoundMuted();
}

void SoundManager::PlayMusic(const std::string& name) {
  if (SoundManager* m = Instance()) m->StartMusic(name);
}

void SoundManager::StopMusic() {
  if (SoundManager* m = Instance()) m->StopCurrentMusic();
}

}  // namespace game
