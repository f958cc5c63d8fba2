#pragma once
// An output group of the mixer: sources sent to it are scaled by its volume and by those of
// the groups above it (music and sound effects each get one, under a shared master).
#include <memory>
#include <string>

namespace engine {

struct MixGroup {
  std::string name;
  float volume = 1.0f;
  bool mute = false;
  std::shared_ptr<MixGroup> parent;

  // This group's volume times its parents' (0 when any of them is muted).
  float EffectiveVolume() const;
};

inline float MixGroup::EffectiveVolume() const {
  float v = 1.0f;
  int depth = 0;
  // The depth bound keeps a mistaken cycle of parents from hanging the frame.
  for (const MixGroup* g = this; g && depth < 32; g = g->parent.get(), ++depth) {
    if (g->mute) return 0.0f;
    v *= g->volume;
  }
  return v;
}

}  // namespace engine
