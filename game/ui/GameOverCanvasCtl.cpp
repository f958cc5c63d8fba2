/*
 * Each creation overwrites the scene's registered canvas without checking for an earlier one,
 * which is why the lookups return the newest.
 */
#include "game/ui/GameOverCanvasCtl.h"

#include "engine/core/PerScene.h"

namespace game {

GameOverCanvasCtl* GameOverCanvasCtl::instance() {
  return engine::PerScene<GameOverCanvasCtl>::Get();
}
GameOverCanvasCtl* GameOverCanvasCtl::instance(const engine::Scene& scene) {
  return engine::PerScene<GameOverCanvasCtl>::Get(&scene);
}

void GameOverCanvasCtl::OnCreate() { engine::PerScene<GameOverCanvasCtl>::Set(scene(), this); }

}  // namespace game
