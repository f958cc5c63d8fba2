#pragma once
// The current music track while it fades in, and earlier tracks while they fade out.
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

struct SMMusic {
  engine::Handle<engine::AudioSource> Source;
  float Timer = 0.0f;       // seconds of fade-in so far
  float FadingTime = 0.0f;  // seconds the fade-in lasts
  float TargetVolume = 0.0f;
  bool FadingIn = false;
  int Arrivals = 0;  // the assets' arrivals when the clip was looked for (a missing one may come)
};

struct SMMusicFadingOut {
  engine::Handle<engine::AudioSource> Source;
  float Timer = 0.0f;
  float FadingTime = 0.0f;
  float StartVolume = 0.0f;  // the track's volume when its fade-out began
};

}  // namespace game
