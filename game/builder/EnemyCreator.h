#pragma once
// The level builder: places the current level's targets on grid points in its groups, sets
// them moving, and removes them again. Lives on the object "EnemyCreator" under the game root,
// whose children are the groups "group_enemy", "group_bomb" and "group_effect"; the companion
// EnemyPlane sits on the same object. What each level holds is the level catalogue.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "game/levels/DivideGrid.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

class EnemyPlane;

class EnemyCreator : public engine::Cloneable<EnemyCreator> {
 public:
  // Target templates, authored with the scene.
  engine::Handle<engine::SceneObject> enemyPrefabs;
  engine::Handle<engine::SceneObject> bombPrefabs;
  engine::Handle<engine::SceneObject> fatPrefabs;
  engine::Handle<engine::SceneObject> marsPrefabs;
  engine::Handle<DivideGrid> divideGrid;                       // authored with the scene
  engine::Handle<EnemyPlane> enemyPlane;                       // on the same object
  std::vector<engine::Handle<engine::SceneObject>> enemyObjs;  // placed by the last CreateEnemy
  engine::Handle<engine::SceneObject> group_enemy;  // its direct children count as targets
  engine::Handle<engine::SceneObject> group_bomb;
  engine::Handle<engine::SceneObject> group_effect;
  // The level descriptions CreateEnemy carries out; none: every level is empty.
  std::shared_ptr<const LevelCatalogue> catalogue;

  void OnCreate() override;

  // The game-flow controller's calls; virtual so tests can watch their order.
  // Places the targets of the current level (DataManager gameLevel) and starts their motions.
  virtual void CreateEnemy();
  // Destroys every target that the last CreateEnemy placed and still stands.
  virtual void AllDestoryEnemy();
  // Destroys every leftover destruction effect.
  virtual void ClearEffect();
  // Targets still to destroy: the direct children of the enemy group.
  int GetEnemyCount() const;

  // The catalogue's operations.
  // A copy of `obj_type` (keeping its name) under `parent` at `local_pos`, its turning
  // components switched to `isRotate`; remembered in enemyObjs.
  engine::SceneObject* InstantiateEnemy(engine::Vec3 local_pos, const engine::SceneObject& obj_type,
                                        engine::SceneObject& parent, bool isRotate = true);
  // Endless straight back and forth between where `target` stands and `target_pos`, `duration`
  // seconds each way, constant speed.
  engine::Tween SetAnimation(engine::SceneObject& target, engine::Vec3 target_pos, float duration);
  // Endless passes through `paths` (copied now) from where `target` stands, `duration` seconds a
  // pass, constant speed.
  engine::Tween SetPathAnimation(engine::SceneObject& target,
                                 const std::vector<engine::Vec3>& paths, float duration,
                                 engine::PathType type = engine::PathType::CatmullRom,
                                 engine::LoopType loopType = engine::LoopType::Yoyo);

  // The template of a catalogue kind, or nullptr when the scene has none.
  engine::SceneObject* TemplateOf(TargetKind kind) const;
};

}  // namespace game
