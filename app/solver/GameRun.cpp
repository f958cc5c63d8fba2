/*
 * Plays a level in a headless scene by turning each step into a console command and counting the
 * frames since the start. Start comes first, then idle frames, the press, the moves, the release
 * and the wait for the result. The outcome is filled along the way: the release notes the budget
 * and the recorded points, and the wait adds the rest and returns it.
 */
#include "app/solver/GameRun.h"

#include "engine/log/Log.h"
#include "game/builder/EnemyCreator.h"
#include "game/play/Arrow.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/ui/UIManager.h"

namespace app::solver {

using Kind = console::Command::Kind;

GameRun::GameRun(std::shared_ptr<const game::LevelCatalogue> catalogue)
    : game_(game::BuildGameScene(scene_, std::move(catalogue))) {}

void GameRun::Run(console::Command c) {
  // Each command runs a frame or more; none fails in a fresh game but for a broken scene.
  if (!executor_.Execute(c, "solver")) engine::log::Error("{}", executor_.failure());
}

void GameRun::Start(int level) {
  Run(console::Command::Of(Kind::Start, level));
  // Reset after the command, so the frames of the start and its fade are not counted.
  frames_ = 0;
}

void GameRun::Frame() {
  executor_.IdleFrame();
  ++frames_;
}

void GameRun::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void GameRun::Press() {
  Run(console::Command::Of(Kind::PressLauncher));
  ++frames_;
}

void GameRun::Move(engine::Vec2 p) {
  console::Command c = console::Command::Of(Kind::Move);
  c.point = p;
  Run(c);
  ++frames_;
}

void GameRun::Release() {
  game::PlayState& gm = *game_.play;
  // Read before the command, because the release runs a frame of its own.
  outcome_.budgetLeft = gm.timeAmount;
  Run(console::Command::Of(Kind::Release));
  ++frames_;
  if (game::Arrow* arrow = gm.player ? gm.player->arrow.Get() : nullptr) {
    outcome_.recorded = static_cast<int>(arrow->arrowPaths->size());
  }
}

Outcome GameRun::WaitResult() {
  game::UIManager& ui = *game_.uiManager;
  game::PlayState& gm = *game_.play;
  // The state is tested before each frame: a result already showing costs no frame, and running
  // into the limit leaves `shown` false.
  for (int i = 0; i < kResultFrameLimit && ui.currentMenuState != game::eMenuState::result; ++i) {
    Frame();
  }
  outcome_.frames = frames_;
  outcome_.shown = ui.currentMenuState == game::eMenuState::result;
  outcome_.cleared = outcome_.shown && ui.clear && ui.clear->activeFlag();
  outcome_.targetsLeft = gm.enemyCreator ? gm.enemyCreator->group_enemy->childCount() : 0;
  game::Arrow* arrow = gm.player ? gm.player->arrow.Get() : nullptr;
  outcome_.exploded = outcome_.shown && arrow && !arrow->object().activeFlag();
  return outcome_;
}

bool GameRun::BackToStartMenu(int maxFrames) {
  game::UIManager& ui = *game_.uiManager;
  for (int i = 0; i < maxFrames; ++i) {
    if (ui.currentMenuState == game::eMenuState::startMenu) return true;
    Run(console::Command::Of(Kind::KeyBack));
  }
  // Looked at once more, since the last key press may have brought the menu up.
  return ui.currentMenuState == game::eMenuState::startMenu;
}

}  // namespace app::solver
