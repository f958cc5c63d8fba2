#include "game/levels/EnemyCreator.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace game {

void EnemyCreator::Awake() {
  group_enemy.Reset(object().FindChild("group_enemy"));
  group_bomb.Reset(object().FindChild("group_bomb"));
  group_effect.Reset(object().FindChild("group_effect"));
}

void EnemyCreator::CreateEnemy() {
  if (UIManager* ui = UIManager::instance.Get()) ui->PlayTutorial(false);
  if (!divideGrid || divideGrid->points.empty()) {
    engine::log::Error("ERROR::");
    return;
  }
  // The previous level's targets were destroyed by the caller (AllDestoryEnemy).
  enemyObjs.clear();
  DataManager* data = DataManager::instance();
  if (!data || !DataManager::IsLevel(data->gameLevel)) return;
  // The level's description from the catalogue is carried out here once the builder's
  // placement and motion operations exist.
}

void EnemyCreator::AllDestoryEnemy() {
  for (auto& target : enemyObjs) {
    // A target may already be gone or on its way out; the two checks keep it from being destroyed
    // twice.
    if (engine::SceneObject* o = target.Get(); o && !o->isDestroying()) scene().Destroy(o);
  }
  enemyObjs.clear();
}

void EnemyCreator::ClearEffect() {
  if (!group_effect) return;
  for (const auto& child : group_effect->children()) {
    if (!child->isDestroying()) scene().Destroy(child.get());
  }
}

int EnemyCreator::GetEnemyCount() const { return group_enemy ? group_enemy->childCount() : 0; }

}  // namespace game
