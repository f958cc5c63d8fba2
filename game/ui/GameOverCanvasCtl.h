#pragma once
// A marker component on the game-over canvas; nothing refers to it yet.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class GameOverCanvasCtl : public engine::Cloneable<GameOverCanvasCtl> {
 public:
  static engine::Handle<GameOverCanvasCtl> instance;
  void OnCreate() override { instance.Reset(this); }
};

}  // namespace game
