#pragma once
// Button actions are GameManager operations bound to the controller of the moment they are
// made; the action does nothing once that controller is gone.
#include <functional>

#include "engine/core/Handle.h"
#include "game/flow/GameManager.h"

namespace game {

inline std::function<void()> BindGameAction(void (GameManager::*operation)()) {
  engine::Handle<GameManager> target = GameManager::instance();
  return [target, operation] {
    if (GameManager* gm = target.Get()) (gm->*operation)();
  };
}

}  // namespace game
