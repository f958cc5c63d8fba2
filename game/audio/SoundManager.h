#pragma once
// The game's sound: named sound effects, each on its own audio source under the manager's
// object, within limits (17 at once, 9 of one name); one looping music track that fades in
// while the previous ones fade out, in real time. Callers use the static operations; the one
// manager is made on first use ("SoundManager (singleton)").
//
//   SoundManager::PlaySound("explosion_1");          // pausable, loaded on first play
//   SoundManager::PlaySoundUI("buttonClick");        // ignores the global pause
//   SoundManager::PlayMusic("backgroundMusic");
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/audio/PreloadedClip.h"
#include "game/audio/SMMusic.h"
#include "game/audio/SMSound.h"
#include "game/audio/SoundManagerSettings.h"

namespace game {

class SoundManager : public engine::Cloneable<SoundManager> {
 public:
  static constexpr const char* kObjectName = "SoundManager (singleton)";
  static constexpr const char* kSoundPath = "SoundManager/Sounds/";
  static constexpr const char* kMusicPath = "SoundManager/Music/";
  static constexpr int kMaxSounds = 17;
  static constexpr int kMaxSoundsOfOneName = 9;
  static constexpr int kSoundPriority = 128;
  static constexpr int kMusicPriority = 0;

  using Sound = std::shared_ptr<SMSound>;

  // Sound effects. The play operations return no handle (nullptr) once the manager is gone at
  // the end of the application; a refused sound returns a handle with IsValid false.
  static Sound PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  static Sound PlaySoundUI(const std::shared_ptr<engine::AudioClip>& clip);
  static Sound PlaySound(const std::string& name,
                         const std::shared_ptr<engine::ContentBundle>& bundle);
  static Sound PlaySoundUI(const std::string& name,
                           const std::shared_ptr<engine::ContentBundle>& bundle);
  static Sound PlaySound(const std::string& name);
  static Sound PlaySoundUI(const std::string& name);
  // Plays after `delay` seconds: scaled time when pausable, real time otherwise.
  static void PlaySoundWithDelay(const std::string& name, float delay, bool pausable = true);
  // Registers a sound's clip so it plays without loading; each call raises its level.
  static void LoadSound(const std::string& name);
  // Lowers the level, or removes the registration (at once when forced).
  static void UnloadSound(const std::string& name, bool force = false);

  // The engine's global audio pause.
  static void Pause();
  static void UnPause();
  static void StopAllPausableSounds();

  // Volumes and mutes, kept in the plain stored settings.
  static void SetMusicVolume(float volume);
  static float GetMusicVolume();
  static void SetMusicMuted(bool muted);
  static bool GetMusicMuted();
  static void SetSoundVolume(float volume);
  static float GetSoundVolume();
  static void SetSoundMuted(bool muted);
  static bool GetSoundMuted();

  // Music: a new track fades in while the current one fades out.
  static void PlayMusic(const std::string& name);
  static void StopMusic();

  // False from the destruction of the registered manager on.
  static bool IsValid();
  // The manager, made on first use; nullptr (with a warning) once it was destroyed.
  static SoundManager* Instance();
  // `scene`'s registered manager without making one (and without a walk of the scene); nullptr
  // before one registered and once it is gone.
  static SoundManager* Registered(const engine::Scene& scene);

  SoundManagerSettings& GetSettings() { return _settings; }
  // Stops one sound; it stays listed until the per-frame clean-up finds it finished.
  void Stop(SMSound& sound);

  SoundManager() = default;
  // A copy takes the settings only; the sounds and the music stay with the original.
  SoundManager(const SoundManager& other) : Cloneable(other), _settings(other._settings) {}

  void OnCreate() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnRemove() override;

  // Read-only views for the controls and for tests.
  const std::vector<Sound>& sounds() const { return _sounds; }
  const std::map<std::string, PreloadedClip>& preloadedClips() const { return _preloadedClips; }
  const std::optional<SMMusic>& music() const { return _music; }
  const std::string& currentMusicName() const { return _currentMusicName; }
  const std::vector<SMMusicFadingOut>& musicFadingsOut() const { return _musicFadingsOut; }
  bool loadingInProgress() const { return _loadingInProgress; }

 private:
  Sound Play(const std::string& name, const std::shared_ptr<engine::ContentBundle>& bundle,
             bool pausable);
  Sound Play(const std::shared_ptr<engine::AudioClip>& clip, bool pausable);
  // A new child object with a set-up source, listed in _sounds.
  Sound Start(const std::string& name, bool pausable);
  engine::Routine LoadClip(Sound sound, std::shared_ptr<engine::ContentBundle> bundle);
  engine::Routine PlayDelayed(std::string name, float delay, bool pausable);
  bool IsFinished(const SMSound& sound) const;
  void CleanUpOneFinished();
  void Register(const std::string& name);
  void Unregister(const std::string& name, bool force);
  void ApplySoundVolume();
  void ApplySoundMute();
  engine::Settings& Store();

  // Music (SoundManagerMusic.cpp).
  void StartMusic(const std::string& name);
  void StopCurrentMusic();
  void FadeOut(const SMMusic& music);
  void StepMusic();
  // The current track's clip was missing and files have arrived since: it plays now if found.
  void LookForArrivedMusic();
  void ApplyMusicVolume();
  void ApplyMusicMute();

  SoundManagerSettings _settings;
  std::vector<Sound> _sounds;
  std::map<std::string, PreloadedClip> _preloadedClips;
  std::optional<SMMusic> _music;
  std::string _currentMusicName;
  std::vector<SMMusicFadingOut> _musicFadingsOut;
  bool _loadingInProgress = false;
  bool registered_ = false;  // this is the manager in use, not a second one going away
};

}  // namespace game
