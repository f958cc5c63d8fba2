/*
 * Moves, shrinks and fades a hand image in a loop, all derived from one phase between 0 and 1.
 * OnFrame advances clock_ and wraps it at the period, while Play sets it back to zero; both then
 * leave the visible result to Pose.
 */
#include "game/ui/HandAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace game {

namespace {

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

engine::Vec2 Along(const std::vector<engine::Vec2>& path, float t) {
  if (path.empty()) return engine::Vec2(0.0f);
  if (path.size() == 1) return path[0];
  float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
  // Five points at t = 0.6 give at = 2.4, so 40 % of the way from point 2 to point 3. The cap
  // keeps path[i + 1] inside the path at t = 1.
  size_t i = std::min(static_cast<size_t>(at), path.size() - 2);
  return glm::mix(path[i], path[i + 1], at - static_cast<float>(i));
}

}  // namespace

void HandAnimator::Play(int /*stateHash*/) {
  clock_ = 0.0f;
  Pose(0.0f);
}

void HandAnimator::OnFrame() {
  if (period <= 0.0f) return;
  clock_ = std::fmod(clock_ + time().frameSeconds, period);
  Pose(clock_ / period);
}

// 0-0.15 fade in at the start, 0.15-0.25 press, 0.25-0.75 draw, 0.75-1 lift and fade out.
void HandAnimator::Pose(float t) {
  float press = t < 0.15f ? 0.0f : (t < 0.25f ? (t - 0.15f) / 0.10f : (t < 0.75f ? 1.0f : 0.0f));
  float stroke = t < 0.25f ? 0.0f : Smooth(std::min(1.0f, (t - 0.25f) / 0.5f));
  float alpha = t < 0.15f ? t / 0.15f : (t < 0.75f ? 1.0f : 1.0f - (t - 0.75f) / 0.25f);
  if (auto* rt = rect_.On(object())) {
    rt->SetOffset(Along(path, stroke) + engine::Vec2(0.0f, -12.0f * press));
  }
  float scale = 1.0f - 0.12f * press;
  transform().SetLocalScale(engine::Vec3(scale, scale, 1.0f));
  if (auto* img = image_.On(object())) {
    engine::Color c = img->color();
    c.a = alpha;
    img->SetColor(c);
  }
}

}  // namespace game
