#pragma once
// A marker component on the game-over canvas; nothing refers to it yet.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Scene;
}

namespace game {

class GameOverCanvasCtl : public engine::Cloneable<GameOverCanvasCtl> {
 public:
  // The one created last in the current scene (or in `scene`).
  static GameOverCanvasCtl* instance();
  static GameOverCanvasCtl* instance(const engine::Scene& scene);
  void OnCreate() override;
};

}  // namespace game
