#include "game/play/ArrowPath.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/play/StrokePlayback.h"

namespace game {

ArrowPath::ArrowPath(const ArrowPath& other)
    : Cloneable(other),
      mousePos(other.mousePos),
      mouseWorldPos(other.mouseWorldPos),
      lastPoint(other.lastPoint),
      isPathCreateAble(other.isPathCreateAble) {}

void ArrowPath::ReadFinger() {
  // A watched clear: the finger is the kept stroke's, whatever the pointer does.
  if (const StrokePlayback* playback = scene().FindSystem<StrokePlayback>();
      playback && playback->playing()) {
    mouseWorldPos = playback->finger();
    return;
  }
  const engine::Input& input = scene().System<engine::Input>();
  // Without a touch the last position stands, so nothing new is recorded.
  if (input.touchCount() > 0) mousePos = engine::Vec3(input.touchPosition(), 0.0f);
  const engine::Camera* camera = engine::Camera::Primary(scene());
  if (!camera) return;
  engine::Vec3 world = camera->ScreenToWorld(mousePos);
  mouseWorldPos = {world.x, kPlaneHeight, world.z};
}

void ArrowPath::SetlastPoint() {
  ReadFinger();
  lastPoint = mouseWorldPos;
  transform().SetPosition(mouseWorldPos);
}

void ArrowPath::InitArrowPath() {
  points->clear();
  SetlastPoint();
}

void ArrowPath::OnFrame() {
  PlayState* gm = PlayState::instance(scene());
  if (!gm) return;
  // Every frame of drawing costs its duration, even once recording has stopped.
  gm->AddTimeAmount(-time().frameSeconds);
  if (!isPathCreateAble) return;

  ReadFinger();
  if (gm->player) gm->player->tape.Finger(mouseWorldPos);
  float distance = glm::distance(lastPoint, mouseWorldPos);
  if (distance <= threshold) return;
  lastPoint = mouseWorldPos;
  transform().SetPosition(mouseWorldPos);
  points->push_back(mouseWorldPos);

  // An empty budget ends the path at this point; its distance is never charged.
  if (gm->CheckTimeAmountEmpty()) {
    if (gm->player) gm->player->EndPathCreate();
    return;
  }
  gm->AddTimeAmount(-(distance * gm->distMultiValue));
}

}  // namespace game
