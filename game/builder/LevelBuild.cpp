/*
 * Turns a level description into scene objects in two stages. The first creates each target
 * through the EnemyCreator, applies its stretch, motion and hiding, and files it in a table under
 * its number. The second hangs riders on their carriers by looking both up in that table; it waits
 * for the first to finish because a carrier may come later in the list than its rider. A target
 * that cannot be placed is logged and leaves an empty slot, and the rest of the level is still
 * built.
 */
#include "game/builder/LevelBuild.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshDraw.h"
#include "engine/tween/MotionSystem.h"
#include "game/builder/EnemyCreator.h"
#include "game/play/PlayEvents.h"
#include "game/targets/TargetMeshes.h"
#include "game/targets/TargetSizes.h"

namespace game {

namespace {

// Every move of a sequence takes half a second, then the target rests a second.
constexpr float kSequenceMove = 0.5f;
constexpr float kSequenceWait = 1.0f;

// Everything but MarsCube gives "cube", Root included, so BuildLevel asks only for attachments to
// a part.
const char* PartName(AttachPart part) { return part == AttachPart::MarsCube ? "marsCube" : "cube"; }

// The motion's points are indices into the grid points. They are not checked here, because
// CanPlace has done so before the target was made. Swing uses the first one only and needs at
// least that one.
engine::Tween StartMotion(EnemyCreator& creator, engine::SceneObject& target,
                          const TargetPlacement& t, const std::vector<engine::Vec3>& points) {
  const TargetMotion& m = t.motion;
  switch (m.type) {
    case MotionType::None:
      return {};
    case MotionType::Swing:
      return creator.SetAnimation(target, points[m.points[0]], m.duration);
    case MotionType::Path: {
      std::vector<engine::Vec3> paths;
      paths.reserve(m.points.size());
      for (int p : m.points) paths.push_back(points[p]);
      return creator.SetPathAnimation(target, paths, m.duration, m.shape, m.loop);
    }
    case MotionType::Sequence: {
      engine::MotionSystem& motions = creator.scene().System<engine::MotionSystem>();
      engine::Sequence sequence = motions.MakeSequence();
      // Each point takes 1.5 seconds, so three points make a pass of 4.5 seconds. Restart runs
      // them in the same order every pass, not back and forth.
      for (int p : m.points) {
        sequence.Append(motions.Move(target, points[p], kSequenceMove));
        sequence.AppendInterval(kSequenceWait);
      }
      sequence.SetPasses(engine::kEndless, engine::LoopType::Restart);
      return sequence;
    }
  }
  return {};
}

// The target and its cube stay active; only the collision box, the body's drawing, the mark and
// the effects go off. A rider hung under the cube later is therefore not hidden with it.
void Hide(engine::SceneObject& target) {
  if (auto* box = target.Find<engine::CollisionBox>()) box->SetEnabled(false);
  if (engine::SceneObject* cube = target.FindChild("cube")) {
    if (auto* body = cube->Find<engine::MeshDraw>()) body->SetEnabled(false);
    if (engine::SceneObject* mark = cube->FindChild("mark")) mark->SetActive(false);
  }
  if (engine::SceneObject* effects = target.FindChild("Effects")) effects->SetActive(false);
}

// A bomb stretched along x draws as a bar whose bright body spans its whole collider, instead
// of the block drawn out so far that its spikes become thin needles at the ends.
void FitStretchedBody(engine::SceneObject& target, float stretch) {
  // The parts are optional: without a cube nothing changes, and without a mark only the body gets
  // its new mesh.
  engine::SceneObject* cube = target.FindChild("cube");
  auto* body = cube ? cube->Find<engine::MeshDraw>() : nullptr;
  if (body) body->mesh = StretchedBombBodyMesh(stretch);
  engine::SceneObject* mark = cube ? cube->FindChild("mark") : nullptr;
  auto* markDraw = mark ? mark->Find<engine::MeshDraw>() : nullptr;
  if (markDraw) markDraw->mesh = StretchedBombMarkMesh(stretch);
}

bool InRange(const std::vector<engine::Vec3>& points, int p) {
  return p >= 0 && p < static_cast<int>(points.size());
}

// Tests the standing point and all motion points up front, so one bad index leaves no half-built
// target behind. With 20 grid points, 0 to 19 pass while -1 and 20 do not.
bool CanPlace(const TargetPlacement& t, const std::vector<engine::Vec3>& points) {
  if (!InRange(points, t.point)) return false;
  for (int p : t.motion.points) {
    if (!InRange(points, p)) return false;
  }
  return true;
}

}  // namespace

void BuildLevel(EnemyCreator& creator, const LevelDescription& level,
                const std::vector<engine::Vec3>& points) {
  // Placed objects by target number - 1; empty where a target could not be placed.
  std::vector<engine::Handle<engine::SceneObject>> placed(level.targets.size());
  for (const TargetPlacement& t : level.targets) {
    engine::SceneObject* kind = creator.TemplateOf(t.kind);
    engine::SceneObject* group =
        (t.group == TargetGroup::Enemy ? creator.group_enemy : creator.group_bomb).Get();
    if (!kind || !group || !CanPlace(t, points)) {
      engine::log::Error(
          "level {}, target #{}: cannot be placed (template, group or grid point "
          "missing)",
          level.index, t.number);
      continue;
    }
    engine::SceneObject* target =
        creator.InstantiateEnemy(points[t.point], *kind, *group, t.turning);
    if (t.stretch) {
      engine::Vec3 scale = target->transform.localScale();
      // Replaces the x scale, it does not multiply it: 0.5 with a stretch of 3 becomes 3, not 1.5.
      scale.x = *t.stretch;
      target->transform.SetLocalScale(scale);
      if (t.kind == TargetKind::Bomb) FitStretchedBody(*target, *t.stretch);
    }
    engine::Tween motion = StartMotion(creator, *target, t, points);
    if (t.startDelay > 0) motion.SetDelay(t.startDelay);
    if (t.motion.ease == MotionEase::CubicInOut) motion.SetEasing(engine::Ease::InOutCubic);
    if (t.hidden) Hide(*target);
    // Target numbers count from 1 and must not exceed the number of targets: target 1 fills slot
    // 0.
    placed[t.number - 1].Reset(target);
  }

  // Direct attachments first, while every carrier still stands on its own point: a carrier
  // that later hangs under a part takes its riders along (level 52).
  for (AttachPart pass : {AttachPart::Root, AttachPart::Cube}) {
    for (const TargetPlacement& t : level.targets) {
      // The Cube pass stands for every part that is not Root, so MarsCube attachments are handled
      // in it too.
      if (!t.attachment || (t.attachment->part == AttachPart::Root) != (pass == AttachPart::Root)) {
        continue;
      }
      engine::SceneObject* rider = placed[t.number - 1].Get();
      engine::SceneObject* carrier = placed[t.attachment->carrier - 1].Get();
      // A target that could not be placed was logged in the first stage, so its attachment is
      // dropped quietly.
      if (!rider || !carrier) continue;
      if (t.attachment->part != AttachPart::Root) {
        carrier = carrier->FindChild(PartName(t.attachment->part));
        if (!carrier) {
          engine::log::Error("level {}, target #{}: target #{} has no part \"{}\"", level.index,
                             t.number, t.attachment->carrier, PartName(t.attachment->part));
          continue;
        }
      }
      rider->Reparent(carrier, true);
      // Without a given local position the rider stays where it stood, as the reparenting kept its
      // world placement.
      if (t.localPosition) rider->transform.SetLocalPosition(*t.localPosition);
      // A moon a level adds is the size of the Mars's own moons.
      if (t.attachment->part == AttachPart::MarsCube && t.kind == TargetKind::Plain)
        rider->transform.SetLocalScale(engine::Vec3(kMoonScale));
    }
  }

  if (level.hint) PlayEvents::Of(creator.scene()).onPlayTutorial.Invoke(true);
}

}  // namespace game
