#pragma once
// A sound player on a scene object: a clip, how loud, whether it loops, how it places itself
// around the listener, which mixer group it goes out through, and whether the global pause
// holds it. Settings may change at any time; they reach the mixer at the end of the frame.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixGroup.h"
#include "engine/audio/internal/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // linear gain, not clamped above 1
  bool mute = false;    // silent, yet it keeps playing
  bool loop = false;
  // 0 is the most important, 256 the least. When more sources play than the mixer has
  // voices, the least important are not heard (they play on silently and return if a voice
  // frees up); among equals the earlier started keeps its voice.
  int priority = 128;
  // 0: plain stereo. 1: placed by its position relative to the listener (panned left or
  // right, quieter with distance). Values between mix the two.
  float positional = 0.0f;
  float minDistance = 1.0f;    // full volume up to here
  float maxDistance = 500.0f;  // no quieter beyond here
  // Plays on while the global pause (AudioSystem::SetPaused) holds every other source.
  bool ignorePause = false;
  std::shared_ptr<MixGroup> mixGroup;
  bool playOnCreate = true;  // starts playing when enabled, if it has a clip

  AudioSource() = default;
  AudioSource(const AudioSource& other);  // a copy has the settings, not the playback

  // Plays the clip from its start (restarts when already playing).
  void Play();
  void Stop();
  // From Play until Stop or the clip's end; also while the global pause holds the source and
  // while its clip's samples are still loading.
  bool isPlaying() const { return playing_; }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AudioSystem;
  VoiceId voice_ = 0;
  bool playing_ = false;
  bool startPending_ = false;  // Play was asked; the voice starts at the end of the frame
  bool registered_ = false;
};

}  // namespace engine
