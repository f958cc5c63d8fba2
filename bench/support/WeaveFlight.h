#pragma once
// A game scene whose arrow flies one long weave over the field, restarted outside the timing
// whenever an attempt ends (a bomb, the field's end). The benchmarks of a frame in flight
// share it, so they measure the same flight.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "game/play/Arrow.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"

namespace bench {

class WeaveFlight {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  WeaveFlight() : game_(game::BuildGameScene(scene_)) { scene_.RunFrame(kDt); }
  WeaveFlight(const WeaveFlight&) = delete;
  WeaveFlight& operator=(const WeaveFlight&) = delete;

  // Stops the game, lets `settleFrames` frames pass (a retry's result screen and fades take
  // at the least 45), starts `level` and shoots the weave.
  void Restart(int level, int settleFrames = 1) {
    manager().StopGame();
    for (int f = 0; f < settleFrames; ++f) scene_.RunFrame(kDt);
    game_.dataManager->gameLevel = level;
    manager().StartGame();
    manager().SetEnableTouch(false);
    scene_.RunFrame(kDt);
    arrow().Shoot(std::make_shared<std::vector<engine::Vec3>>(weave_));
  }

  bool Flying() {
    game::Arrow& a = arrow();
    return a.object().activeFlag() && (a.corutine_ShootingArrow || a.corutine_FinalShootArrow);
  }

  engine::Scene& scene() { return scene_; }

 private:
  static std::vector<engine::Vec3> Weave() {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < 240; ++i) {
      float t = static_cast<float>(i);
      points.push_back({10.0f + 8.0f * std::sin(t * 0.15f), 0.5f,
                        6.0f + 32.0f * (0.5f - 0.5f * std::cos(t * 0.02f))});
    }
    return points;
  }
  game::PlayState& manager() { return *game_.play; }
  game::Arrow& arrow() { return *manager().player->arrow; }

  engine::Scene scene_;
  game::GameScene game_;
  const std::vector<engine::Vec3> weave_ = Weave();
};

}  // namespace bench
