#include "game/play/ArrowPath.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Trail.h"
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

void ArrowPath::NotePassed() {
  const engine::Input& input = scene().System<engine::Input>();
  const auto& samples = input.pointerSamples();
  bool after = !input.pointerPressedThisFrame();
  engine::Vec3 from = passed_.empty() ? lastPoint : passed_.back();
  for (size_t i = 0; i + 1 < samples.size(); ++i) {
    const engine::PointerSample& s = samples[i];
    if (s.change == engine::PointerChange::Down) {
      after = true;
    } else if (s.change == engine::PointerChange::Up) {
      if (after) break;
    } else if (after) {
      engine::Vec3 p = OnPlane(s.position);
      if (glm::distance(from, p) <= threshold) continue;
      passed_.push_back(p);
      from = p;
    }
  }
}

engine::Vec3 ArrowPath::OnPlane(engine::Vec2 screen) const {
  const engine::Camera* camera = engine::Camera::Primary(scene());
  if (!camera) return mouseWorldPos;
  engine::Vec3 world = camera->ScreenToWorld(engine::Vec3(screen, 0.0f));
  return {world.x, kPlaneHeight, world.z};
}

void ArrowPath::ReadFinger(bool atPress) {
  // A watched clear: the finger is the kept stroke's, whatever the pointer does.
  if (const StrokePlayback* playback = scene().FindSystem<StrokePlayback>();
      playback && playback->playing()) {
    mouseWorldPos = playback->finger();
    return;
  }
  const engine::Input& input = scene().System<engine::Input>();
  // The press reads where the finger landed; a frame reads its last position. Without a
  // touch the last position stands, so nothing new is recorded.
  if (atPress) {
    mousePos = engine::Vec3(input.pressPosition(), 0.0f);
  } else if (input.touchCount() > 0) {
    mousePos = engine::Vec3(input.touchPosition(), 0.0f);
  }
  const engine::Camera* camera = engine::Camera::Primary(scene());
  if (!camera) return;
  engine::Vec3 world = camera->ScreenToWorld(mousePos);
  mouseWorldPos = {world.x, kPlaneHeight, world.z};
}

void ArrowPath::SetlastPoint() {
  ReadFinger(true);
  lastPoint = mouseWorldPos;
  transform().SetPosition(mouseWorldPos);
}

void ArrowPath::InitArrowPath() {
  points->clear();
  passed_.clear();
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
  const StrokePlayback* playback = scene().FindSystem<StrokePlayback>();
  if (!playback || !playback->playing()) NotePassed();
  float distance = glm::distance(lastPoint, mouseWorldPos);
  if (distance <= threshold) return;
  lastPoint = mouseWorldPos;
  // The line takes the points passed on the way before the recorder moves to the new one.
  if (auto* line = object().Find<engine::Trail>(); line && !passed_.empty()) {
    line->AddPositions(passed_);
  }
  passed_.clear();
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
