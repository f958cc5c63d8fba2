#pragma once
// A fresh headless game scene, built as the program builds it, driven frame by frame from
// outside with the finger's input (world points turned into screen positions through the
// main camera, queued on the engine's input like the window's mouse).
#include <memory>

#include "app/solver/Attempt.h"
#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"

namespace app::solver {

class GameRun {
 public:
  explicit GameRun(std::shared_ptr<const game::LevelCatalogue> catalogue);

  // Fills the grid (one frame), then starts `level` as --level does.
  void Start(int level);
  void Frame();
  void Frames(int n);
  void Press();  // on the launcher: a frame
  void Move(engine::Vec2 worldXZ);  // a frame
  void Release();  // where the finger is: a frame
  // Frames until the result shows, at most kResultFrameLimit.
  Outcome WaitResult();

  engine::Scene& scene() { return scene_; }
  game::GameScene& game() { return game_; }
  int framesSinceStart() const { return frames_; }

 private:
  engine::Vec2 Screen(engine::Vec2 worldXZ) const;

  engine::Scene scene_;
  game::GameScene game_;
  engine::Vec2 finger_{0.0f};
  int frames_ = 0;
  Outcome outcome_;
};

}  // namespace app::solver
