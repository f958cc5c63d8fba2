#pragma once
// The handle of one sound effect, shared between the caller and the sound manager. Every
// operation is harmless on a refused or cleaned-up sound (IsValid false); the setters return
// the handle so calls chain: SoundManager::PlaySoundUI("click1")->SetVolume(0.8f).
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class SMSound {
 public:
  std::string Name;  // for a sound played from a clip, the clip's own name
  engine::Handle<engine::AudioSource> Source;  // empty for a refused sound
  bool IsLoading = false;
  engine::RoutineHandle LoadingRoutine;
  bool IsPossessedLoading = false;  // its routine holds the manager's loading flag
  float SelfVolume = 1.0f;
  bool IsAttachedToTransform = false;
  engine::Handle<engine::SceneObject> Attach;  // the object whose position it follows
  bool IsValid = false;

  float GetVolume() const { return SelfVolume; }
  // Source volume = the corrected sound volume times `volume`.
  SMSound& SetVolume(float volume);
  SMSound& SetLooped(bool looped = true);
  // A pausable sound obeys the engine's global audio pause.
  SMSound& SetPausable(bool pausable);
  // Fully positional when true, plain stereo when false.
  SMSound& Set3D(bool is3D);
  // Follows `target` from now on (moved after every frame); moves there at once.
  SMSound& AttachToObject(engine::Transform& target);
  SMSound& SetPosition(engine::Vec3 position);
  void Stop();

 private:
  engine::AudioSource* LiveSource() const { return IsValid ? Source.Get() : nullptr; }
};

}  // namespace game
