#pragma once
// A clip registered to play without loading, and how many times its name was registered.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

struct PreloadedClip {
  std::shared_ptr<engine::AudioClip> clip;
  int level = 1;
};

}  // namespace game
