/*
 * Places the current level's targets and keeps a handle to each, so that the whole set can be
 * destroyed again. CreateEnemy picks the level description and passes it to BuildLevel, which
 * calls back into TemplateOf, InstantiateEnemy and the two animation methods. InstantiateEnemy
 * fills enemyObjs; CreateEnemy empties that list without destroying anything, so AllDestoryEnemy
 * has to run before it.
 */
#include "game/builder/EnemyCreator.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/tween/MotionSystem.h"
#include "game/builder/EnemyPlane.h"
#include "game/builder/LevelBuild.h"
#include "game/play/PlayEvents.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/targets/RotateEnemy.h"

namespace game {

namespace {

// Subdivisions per waypoint segment that measure a curved path.
constexpr int kPathResolution = 10;

}  // namespace

void EnemyCreator::OnCreate() {
  // The two companions find each other whichever of them is created first.
  enemyPlane.Reset(object().Find<EnemyPlane>());
  if (EnemyPlane* plane = enemyPlane.Get()) plane->enemyCreate.Reset(this);
  group_enemy.Reset(object().FindChild("group_enemy"));
  group_bomb.Reset(object().FindChild("group_bomb"));
  group_effect.Reset(object().FindChild("group_effect"));
}

void EnemyCreator::CreateEnemy() {
  // Sent ahead of the early returns, so the previous level's hint signal is reset even when
  // nothing gets built. BuildLevel sends true at its end for a level with a hint.
  PlayEvents::Of(scene()).onPlayTutorial.Invoke(false);
  if (!divideGrid || divideGrid->points.empty()) {
    engine::log::Error("ERROR::");
    return;
  }
  // The previous level's targets were destroyed by the caller (AllDestoryEnemy).
  enemyObjs.clear();
  // A level played on its own comes with its description.
  if (PlayState* gm = PlayState::instance(scene()); gm && gm->singleLevel) {
    // A level played on its own wins over the stored level number; neither the DataManager nor the
    // catalogue is asked.
    BuildLevel(*this, gm->singleLevel->level, divideGrid->points);
    return;
  }
  DataManager* data = DataManager::instance(scene());
  if (!data || !DataManager::IsLevel(data->gameLevel)) return;
  // A level the catalogue lacks is simply empty, with no message.
  const LevelDescription* level = catalogue ? catalogue->Find(data->gameLevel) : nullptr;
  if (level) BuildLevel(*this, *level, divideGrid->points);
}

void EnemyCreator::AllDestoryEnemy() {
  for (auto& target : enemyObjs) {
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

// A target that BuildLevel has attached to another hangs under its carrier, so it is no longer a
// direct child and is not counted.
int EnemyCreator::GetEnemyCount() const { return group_enemy ? group_enemy->childCount() : 0; }

engine::SceneObject* EnemyCreator::InstantiateEnemy(engine::Vec3 local_pos,
                                                    const engine::SceneObject& obj_type,
                                                    engine::SceneObject& parent, bool isRotate) {
  // Made at the root, then moved under the group keeping its world orientation and scale.
  engine::SceneObject* target = scene().Instantiate(obj_type);
  target->Reparent(&parent, true);
  // Has to follow the reparenting, which sets the local position itself to keep the world one.
  target->transform.SetLocalPosition(local_pos);
  for (RotateEnemy* rotate : target->FindAllInChildren<RotateEnemy>(true)) {
    rotate->isRotateAble = isRotate;
  }
  enemyObjs.emplace_back(target);
  return target;
}

engine::Tween EnemyCreator::SetAnimation(engine::SceneObject& target, engine::Vec3 target_pos,
                                         float duration) {
  engine::Tween motion = scene().System<engine::MotionSystem>().Move(target, target_pos, duration);
  motion.SetPasses(engine::kEndless, engine::LoopType::Yoyo);
  // Only a starting value: BuildLevel changes the easing on the returned tween for a CubicInOut
  // placement.
  motion.SetEasing(engine::Ease::Linear);
  return motion;
}

engine::Tween EnemyCreator::SetPathAnimation(engine::SceneObject& target,
                                             const std::vector<engine::Vec3>& paths, float duration,
                                             engine::PathType type, engine::LoopType loopType) {
  engine::Tween motion = scene().System<engine::MotionSystem>().MovePath(target, paths, duration,
                                                                         type, kPathResolution);
  motion.SetPasses(engine::kEndless, loopType);
  motion.SetEasing(engine::Ease::Linear);
  return motion;
}

engine::SceneObject* EnemyCreator::TemplateOf(TargetKind kind) const {
  switch (kind) {
    case TargetKind::Plain:
      return enemyPrefabs.Get();
    case TargetKind::Bomb:
      return bombPrefabs.Get();
    case TargetKind::Fat:
      return fatPrefabs.Get();
    case TargetKind::Mars:
      return marsPrefabs.Get();
  }
  // Reached for a value outside the listed kinds. BuildLevel treats this like an empty template
  // handle: it logs the target and skips it.
  return nullptr;
}

}  // namespace game
