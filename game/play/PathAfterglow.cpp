#include "game/play/PathAfterglow.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/render/Trail.h"
#include "game/play/PlayEvents.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"

namespace game {

PathAfterglow* PathAfterglow::Find(engine::Scene& scene) {
  PlayState* gm = PlayState::instance(scene);
  engine::SceneObject* o = gm ? gm->object().FindChild("plan") : nullptr;
  return o ? o->Find<PathAfterglow>() : nullptr;
}

void PathAfterglow::OnCreate() {
  engine::Handle<PathAfterglow> self(this);
  PlayEvents::Of(scene()).onEndPathCreate.Connect([self] {
    if (self) self->Begin();
  });
  Set(0.0f);
}

int PathAfterglow::points() const {
  auto* line = object().Find<engine::Trail>();
  return line && strength_ > 0.0f ? line->positionCount() : 0;
}

void PathAfterglow::Begin() {
  PlayState* gm = PlayState::instance(scene());
  auto* line = object().Find<engine::Trail>();
  if (!gm || !gm->player || !gm->player->arrow || !line) return;
  line->Clear();
  line->AddPositions(*gm->player->arrow->arrowPaths);
  fresh_ = true;
  age_ = 0.0f;
  Set(1.0f);
}

void PathAfterglow::Set(float strength) {
  strength_ = strength;
  auto* line = object().Find<engine::Trail>();
  if (!line) return;
  if (strength_ <= 0.0f) {
    line->Clear();
    return;
  }
  engine::Color head = color, tail = color;
  head.a *= strength_;
  tail.a *= strength_ * 0.5f;
  line->SetColors(head, tail);
}

void PathAfterglow::OnAfterFrame() {
  if (strength_ <= 0.0f) return;
  PlayState* gm = PlayState::instance(scene());
  Arrow* arrow = gm && gm->player ? gm->player->arrow.Get() : nullptr;
  // It goes with the flight: at the level's end (the result covers the field, and the frame
  // that ends the flight ends the line too), when the level is left or started again.
  bool flying = arrow && (arrow->corutine_ShootingArrow || arrow->corutine_FinalShootArrow);
  if (!flying || gm->isEnableTouch || !arrow->object().activeFlag()) {
    Set(0.0f);
    return;
  }
  if (std::exchange(fresh_, false)) return;
  age_ += time().frameSeconds;
  // Within a rounding of the end is the end (sixty steps of 1/60 s make a second).
  Set(age_ + 1e-4f >= kFadeSeconds ? 0.0f : 1.0f - age_ / kFadeSeconds);
}

}  // namespace game
