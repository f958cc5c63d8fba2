#include "app/solver/GameRun.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/Arrow.h"
#include "game/play/Player.h"

namespace app::solver {

namespace {
constexpr float kDt = 1.0f / 60.0f;  // the headless runner's fixed step
}

GameRun::GameRun(std::shared_ptr<const game::LevelCatalogue> catalogue)
    : game_(game::BuildGameScene(scene_, std::move(catalogue))) {}

void GameRun::Start(int level) {
  scene_.RunFrame(kDt);
  game_.dataManager->gameLevel = level;
  game_.gameManager->StartGame();
  frames_ = 0;
}

void GameRun::Frame() {
  scene_.RunFrame(kDt);
  ++frames_;
}

void GameRun::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

engine::Vec2 GameRun::Screen(engine::Vec2 p) const {
  const engine::Camera* camera = engine::Camera::Main(const_cast<engine::Scene&>(scene_));
  engine::Vec3 s = camera->WorldToScreenPoint(engine::Vec3(p.x, 0.5f, p.y));
  return {s.x, s.y};
}

void GameRun::Press() {
  finger_ = {game::kLauncherPosition.x, game::kLauncherPosition.z};
  scene_.System<engine::Input>().QueuePointerDown(Screen(finger_));
  Frame();
}

void GameRun::Move(engine::Vec2 p) {
  finger_ = p;
  scene_.System<engine::Input>().QueuePointerMove(Screen(p));
  Frame();
}

void GameRun::Release() {
  game::GameManager& gm = *game_.gameManager;
  outcome_.budgetLeft = gm.timeAmount;
  scene_.System<engine::Input>().QueuePointerUp(Screen(finger_));
  Frame();
  if (game::Arrow* arrow = gm.player ? gm.player->arrow.Get() : nullptr) {
    outcome_.recorded = static_cast<int>(arrow->arrowPaths->size());
  }
}

Outcome GameRun::WaitResult() {
  game::UIManager& ui = *game_.uiManager;
  game::GameManager& gm = *game_.gameManager;
  for (int i = 0; i < kResultFrameLimit && ui.currentMenuState != game::eMenuState::result; ++i) {
    Frame();
  }
  outcome_.frames = frames_;
  outcome_.shown = ui.currentMenuState == game::eMenuState::result;
  outcome_.cleared = outcome_.shown && ui.clear && ui.clear->activeSelf();
  outcome_.targetsLeft = gm.enemyCreator ? gm.enemyCreator->group_enemy->childCount() : 0;
  game::Arrow* arrow = gm.player ? gm.player->arrow.Get() : nullptr;
  outcome_.exploded = outcome_.shown && arrow && !arrow->object().activeSelf();
  return outcome_;
}

}  // namespace app::solver
