#pragma once
// Where the player's ears are: spatial sources are panned and attenuated by their position in
// this object's frame (its +x is the right ear). The first enabled listener is used; without
// one, the world origin with no rotation.
#include "engine/core/Component.h"

namespace engine {

class Ears : public Cloneable<Ears> {
 public:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
