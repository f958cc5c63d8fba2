#pragma once
// The tutorial hand's hint animation: the hand presses at the first point of its path, draws
// along the rest and lifts, over and over. One state (hash 0); Play restarts it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeptFind.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class UiRect;
}  // namespace engine

namespace game {

class HandAnimator : public engine::Cloneable<HandAnimator> {
 public:
  // Anchored positions of the hand's pivot (the fingertip) along the hinted stroke.
  std::vector<engine::Vec2> path{{0.0f, 0.0f}, {0.0f, 300.0f}};
  float period = 2.0f;  // seconds of one press, stroke and lift

  // Starts the state `stateHash` from its beginning; there is only state 0.
  void Play(int stateHash);
  float normalizedTime() const { return period > 0.0f ? clock_ / period : 0.0f; }

  void OnFrame() override;

 private:
  void Pose(float t);
  float clock_ = 0.0f;
  engine::KeptFind<engine::UiRect> rect_;
  engine::KeptFind<engine::Image> image_;
};

}  // namespace game
