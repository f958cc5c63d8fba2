#pragma once
// The stroke's soft cues (game/audio/SoundCues.h): while a path is drawn, a note each
// cues::kDrawStretch units of its length, a step higher each time; at the release, the
// launch. Watching a kept clear plays them as the playback draws. One component on the
// launcher ("player").
#include "engine/core/Component.h"
#include "engine/core/KeptFind.h"

namespace game {

class Player;

class StrokeSounds : public engine::Cloneable<StrokeSounds> {
 public:
  void OnCreate() override;
  void OnFrame() override;

 private:
  int notes_ = 0;  // notes played for the path being drawn
  engine::KeptFind<Player> player_;
};

}  // namespace game
