/*
 * Flies the arrow in two routines, one after the other: ShootingArrow walks the recorded points,
 * then sets finalShootDir and starts FinalShootArrow, which moves on while isArrowMoving holds.
 * Shoot does not set that flag; ActiveArrow(true) does, and as it also empties the path it has to
 * come before Shoot. Both endings, OutArrow and ExplosionArrow, report to PlayState::EndGame.
 */
#include "game/play/Arrow.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/effects/ElasticEffect.h"
#include "game/play/PlayState.h"

namespace game {

// The routine handles and exploded keep their defaults, so a copy does not take over a flight
// under way.
Arrow::Arrow(const Arrow& other)
    : Cloneable(other),
      finalShootDir(other.finalShootDir),
      finalShootMagnitude(other.finalShootMagnitude),
      isArrowMoving(other.isArrowMoving),
      obj_arrow(other.obj_arrow),
      vfx_arrowDestroy(other.vfx_arrowDestroy),
      trail(other.trail) {}

void Arrow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(obj_arrow);
  map.Remap(trail);
}

void Arrow::OnCreate() {
  arrowPaths->clear();
  obj_arrow.Reset(object().FindChild("obj_arrow"));
  trail.Reset(object().FindInChildren<engine::Trail>(true));
}

void Arrow::OnFirstFrame() { ActiveArrow(false); }

void Arrow::ActiveArrow(bool value) {
  object().SetActive(value);
  InitArrowPosition();
  isArrowMoving = value;
}

void Arrow::InitArrowPosition() {
  transform().SetLocalPosition(kRestPosition);
  transform().SetLocalRotation(engine::kIdentityRotation);
  // Back at the launcher without crossing the field on the way.
  engine::Physics::Teleport(object(), transform().position());
  if (trail) {
    trail->emitting = false;
    trail->Clear();
  }
  for (ElasticEffect* tail : object().FindAllInChildren<ElasticEffect>(true)) {
    tail->ResetSegments();
  }
  // This empties the shared list itself, so a flight still walking it finds size 0 and leaves its
  // loop at the next check.
  arrowPaths->clear();
}

void Arrow::StopArrowCorutine() {
  if (corutine_ShootingArrow) StopRoutine(corutine_ShootingArrow);
  if (corutine_FinalShootArrow) StopRoutine(corutine_FinalShootArrow);
}

void Arrow::Shoot(const PathPoints& list) {
  exploded = false;
  arrowPaths = list ? list : std::make_shared<std::vector<engine::Vec3>>();
  if (trail) trail->emitting = true;
  if (obj_arrow) obj_arrow->SetActive(true);
  transform().SetLocalPosition(kRestPosition);
  transform().SetLocalRotation(engine::kIdentityRotation);
  engine::Physics::Teleport(object(), transform().position());
  corutine_ShootingArrow = StartRoutine(ShootingArrow());
}

engine::Routine Arrow::ShootingArrow() {
  // The list is read afresh every frame: a restart may clear it under the flight.
  for (size_t i = 0; i < arrowPaths->size(); ++i) {
    const std::vector<engine::Vec3>& points = *arrowPaths;
    const size_t n = points.size();
    transform().SetPosition(points[i]);
    // The last two points keep the heading the earlier ones gave.
    if (i + 2 < n) {
      const engine::Vec3 next = points[i + 1];
      // A step of 0.5 turns the arrow fully at once; one of 0.3 turns it only a fifth of the way,
      // so short steps bend the heading gradually.
      if (glm::distance(points[i], next) > kSnapDistance) {
        transform().LookAt(next, engine::kWorldUp);
      } else {
        engine::Quat toward = engine::FacingRotation(next - transform().position());
        transform().SetRotation(engine::Nlerp(transform().rotation(), toward, kSteerBlend));
      }
    }
    co_await engine::NextFrame{};
  }
  const std::vector<engine::Vec3>& points = *arrowPaths;
  const size_t n = points.size();
  // Last points (0, 0, 4) and (1, 0, 6) give (1, 0, 2). With fewer than two there is no segment
  // and the unsigned n - 2 would wrap round, so the arrow goes forward.
  finalShootDir = n < 2 ? engine::kForward : points[n - 1] - points[n - 2];
  corutine_FinalShootArrow = StartRoutine(FinalShootArrow());
}

engine::Routine Arrow::FinalShootArrow() {
  transform().LookAt(transform().position() + finalShootDir, engine::kWorldUp);
  const engine::Vec3 step = engine::SafeNormalize(finalShootDir) * finalShootMagnitude;
  while (isArrowMoving) {
    transform().SetPosition(transform().position() + step);
    co_await engine::NextFrame{};
  }
}

void Arrow::OutArrow() {
  PlayState* gm = PlayState::instance(scene());
  if (gm) {
    // The builder's enemy group; a target destroyed this frame still counts until it ends.
    int left = gm->group_enemy ? gm->group_enemy->childCount() : 0;
    // A count of 0 alone is no clear: a missing group_enemy gives 0 too, so enemyCreator must also
    // be there.
    bool isClear = gm->enemyCreator && left == 0;
    gm->EndGame(isClear);
  }
  isArrowMoving = false;
}

void Arrow::ExplosionArrow() {
  exploded = true;
  StopArrowCorutine();
  if (PlayState* gm = PlayState::instance(scene())) gm->EndGame(false);
  // Made before InitArrowPosition, which moves the arrow back to the launcher; after it the
  // explosion would appear there.
  if (vfx_arrowDestroy) {
    scene().Instantiate(*vfx_arrowDestroy, transform().position(), transform().rotation());
  }
  InitArrowPosition();
  ActiveArrow(false);
}

}  // namespace game
