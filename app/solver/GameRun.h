#pragma once
// A fresh headless game scene, built as the program builds it, driven frame by frame from
// outside by the automation console's executor: the same commands a replay holds.
#include <memory>

#include "app/console/Executor.h"
#include "app/solver/Attempt.h"
#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"

namespace app::solver {

class GameRun {
 public:
  explicit GameRun(std::shared_ptr<const game::LevelCatalogue> catalogue);

  // `start level`: from the start menu to the end of the level's fade; frames count from there.
  void Start(int level);
  void Frame();
  void Frames(int n);
  void Press();                     // on the launcher: a frame
  void Move(engine::Vec2 worldXZ);  // a frame
  void Release();                   // where the finger is: a frame
  // Frames until the result shows, at most kResultFrameLimit.
  Outcome WaitResult();
  // The back key, a frame at a time, until the start menu shows (a player leaving the result
  // for another level); false when it does not within `maxFrames`.
  bool BackToStartMenu(int maxFrames = 600);

  engine::Scene& scene() { return scene_; }
  game::GameScene& game() { return game_; }
  int framesSinceStart() const { return frames_; }

 private:
  void Run(console::Command command);

  engine::Scene scene_;
  game::GameScene game_;
  console::HeadlessDriver driver_{scene_};
  console::Executor executor_{scene_, driver_};
  int frames_ = 0;
  Outcome outcome_;
};

}  // namespace app::solver
