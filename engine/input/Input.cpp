/*
 * Gathers raw events as they arrive and turns them into one snapshot per Input step. The Queue
 * methods only append, so readers see nothing new until Step replays the queue in order and
 * empties it. Step resets the per-frame results first, while the pointer's position and held state
 * carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

Input::Input(Scene& scene) { scene.AddStep(FramePhase::Input, this); }

void Input::QueuePointerDown(Vec2 s) { queue_.push_back({EventKind::Down, s}); }
void Input::QueuePointerMove(Vec2 s) { queue_.push_back({EventKind::Move, s}); }
void Input::QueuePointerUp(Vec2 s) { queue_.push_back({EventKind::Up, s}); }
void Input::QueueKeyDown(Key key) { queue_.push_back({EventKind::Key, {}, key}); }
void Input::QueueWheel(float notches) {
  queue_.push_back({EventKind::Wheel, {}, Key::Other, notches});
}

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

// Removes every entry for the key, as one queued twice in a step is listed twice.
void Input::ConsumeKey(Key key) { std::erase(keysDown_, key); }

// With the default scale, 20 pixels of movement read as 2; an unknown name reads as 0.
float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * axisScale;
  if (name == "Mouse Y") return delta_.y * axisScale;
  return 0.0f;
}

void Input::Step(FramePhase) {
  Vec2 before = position_;
  // Applies the previous step's release one step late, so readers in the release's own frame still
  // saw the claim.
  if (releaseClearsConsumed_) pointerConsumed_ = false;
  releaseClearsConsumed_ = false;
  keysDown_.clear();
  wheel_ = 0.0f;
  pressed_ = released_ = false;
  samples_.clear();
  for (const Event& e : queue_) {
    switch (e.kind) {
      case EventKind::Down:
        if (!pressed_) pressAt_ = e.position;
        position_ = e.position;
        held_ = true;
        pressed_ = true;
        samples_.push_back({PointerChange::Down, e.position});
        break;
      case EventKind::Move:
        position_ = e.position;
        samples_.push_back({PointerChange::Move, e.position});
        break;
      case EventKind::Up:
        position_ = e.position;
        // A tap that lands and lifts within one step leaves this false, with both pressed_ and
        // released_ set.
        held_ = false;
        released_ = true;
        samples_.push_back({PointerChange::Up, e.position});
        break;
      case EventKind::Key:
        keysDown_.push_back(e.key);
        break;
      case EventKind::Wheel:
        wheel_ += e.wheel;
        break;
    }
  }
  queue_.clear();
  if (pressed_) pointerConsumed_ = false;        // a new press starts unclaimed
  if (released_) releaseClearsConsumed_ = true;  // its release is still claimed this frame
  // Net movement only: from x 10 through 18 to 13 gives 3.
  delta_ = position_ - before;
}

}  // namespace engine
