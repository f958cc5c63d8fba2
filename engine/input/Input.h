#pragma once
// This frame's input snapshot. Runners (the SDL window, scripts, tests) queue raw events at any
// time; the Input phase of the next frame turns them into the snapshot that components read.
// Screen positions are pixels with the origin at the bottom left, y up.
//
// A frame reads one pointer position, the last; the pointer's events of the step are kept in
// order beside it, so that a finger that landed and moved on within one step is pressed where
// it landed and a drawn line keeps the points it passed through.
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

namespace engine {

enum class PointerChange { Down, Move, Up };

// One pointer event of this frame's step.
struct PointerSample {
  PointerChange change;
  Vec2 position;
};

enum class Key { Back, Escape = Back, Space, Enter, R, F3, F11, Up, Down, Left, Right, Other };

class Input : public SceneSystem {
 public:
  explicit Input(Scene& scene);

  // Feeding. The mouse is the first touch.
  void QueuePointerDown(Vec2 screen);
  void QueuePointerMove(Vec2 screen);
  void QueuePointerUp(Vec2 screen);
  void QueueKeyDown(Key key);
  void QueueWheel(float notches);  // positive scrolls content up

  // Reading.
  int touchCount() const { return held_ ? 1 : 0; }
  Vec2 touchPosition() const { return position_; }  // the first touch, or the mouse
  Vec2 mousePosition() const { return position_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool pointerHeld() const { return held_; }
  // Where this frame's press landed (the step's first press); touchPosition() without one.
  Vec2 pressPosition() const { return pressed_ ? pressAt_ : position_; }
  // The pointer's events of this step, in the order they came.
  const std::vector<PointerSample>& pointerSamples() const { return samples_; }
  bool GetKeyDown(Key key) const;
  // Takes a key press out of this frame's snapshot: whatever reads it later sees none (a
  // full-screen overlay keeps the back key from the screens beneath it).
  void ConsumeKey(Key key);
  // "Mouse X" and "Mouse Y": pointer movement this frame in pixels times `axisScale`.
  float GetAxis(std::string_view name) const;
  float wheel() const { return wheel_; }

  float axisScale = 0.1f;

  // The UI marks a press it took, so the colliders under the pointer never see it. The mark
  // holds until the press's release has been delivered.
  void ConsumePointer() { pointerConsumed_ = true; }
  bool pointerConsumed() const { return pointerConsumed_; }

  void Step(FramePhase phase) override;

 private:
  enum class EventKind { Down, Move, Up, Key, Wheel };
  struct Event {
    EventKind kind;
    Vec2 position{0.0f};
    Key key = Key::Other;
    float wheel = 0.0f;
  };
  std::vector<Event> queue_;
  std::vector<Key> keysDown_;
  std::vector<PointerSample> samples_;
  Vec2 position_{0.0f};
  Vec2 pressAt_{0.0f};
  Vec2 delta_{0.0f};
  float wheel_ = 0.0f;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool pointerConsumed_ = false;
  bool releaseClearsConsumed_ = false;
};

}  // namespace engine
