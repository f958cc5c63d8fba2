#include "game/play/StrokePlayback.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"

namespace game {

StrokePlayback::StrokePlayback(engine::Scene& scene) : scene_(scene) {
  scene.AddStep(engine::FramePhase::Pointer, this);
}

void StrokePlayback::Play(Stroke stroke, long startFrame) {
  start_ = startFrame;
  finger_ = stroke.press;
  stroke_ = std::move(stroke);
}

void StrokePlayback::Stop() { stroke_.reset(); }

void StrokePlayback::Step(engine::FramePhase) {
  if (!stroke_) return;
  PlayState* gm = PlayState::instance(scene_);
  Player* player = gm ? gm->player.Get() : nullptr;
  if (!player || !gm->watching()) {
    Stop();
    return;
  }
  long frame = scene_.time().frameCount - start_;
  const Stroke& s = *stroke_;
  if (frame < s.pressFrame) return;
  if (frame == s.pressFrame) {
    finger_ = s.press;
    player->Press();
  }
  // Past the last finger it stays where it was lifted.
  size_t i = static_cast<size_t>(frame - s.pressFrame);
  if (!s.fingers.empty()) finger_ = s.fingers[std::min(i, s.fingers.size() - 1)];
  if (s.releaseFrame && frame == *s.releaseFrame) player->Release();
  // Done once the path has ended, by the release or by the budget.
  bool drawing = player->tmpArrowPath && player->tmpArrowPath->isPathCreateAble;
  if (frame > s.pressFrame && !drawing) Stop();
}

}  // namespace game
