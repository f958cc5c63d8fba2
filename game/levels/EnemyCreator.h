#pragma once
// The level builder: places the current level's targets on grid points in its groups, and
// removes them again. Lives on the object "EnemyCreator" under the game root, whose children
// are the groups "group_enemy", "group_bomb" and "group_effect".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/levels/DivideGrid.h"

namespace game {

class EnemyCreator : public engine::Cloneable<EnemyCreator> {
 public:
  // Target templates, authored with the scene.
  engine::Handle<engine::SceneObject> enemyPrefabs;
  engine::Handle<engine::SceneObject> bombPrefabs;
  engine::Handle<engine::SceneObject> fatPrefabs;
  engine::Handle<engine::SceneObject> marsPrefabs;
  engine::Handle<DivideGrid> divideGrid;  // authored with the scene
  std::vector<engine::Handle<engine::SceneObject>> enemyObjs;  // placed by the last CreateEnemy
  engine::Handle<engine::SceneObject> group_enemy;   // its direct children count as targets
  engine::Handle<engine::SceneObject> group_bomb;
  engine::Handle<engine::SceneObject> group_effect;

  void Awake() override;

  // The game-flow controller's calls; virtual so tests can watch their order.
  // Places the targets of the current level (DataManager gameLevel).
  virtual void CreateEnemy();
  // Destroys every target that the last CreateEnemy placed and still stands.
  virtual void AllDestoryEnemy();
  // Destroys every leftover destruction effect.
  virtual void ClearEffect();
  // Targets still to destroy: the direct children of the enemy group.
  int GetEnemyCount() const;
};

}  // namespace game
