#pragma once
// Watching a level's best clear. From the stage list the level is played again on its own
// (a watched SingleLevel) with its kept stroke pressed, drawn and released by StrokePlayback,
// under a "REPLAY" banner with a way back to the list: the banner's button or the back key.
// Nothing of it is recorded: not the level states, the current level, the stats, the store
// or a replay file. Once the result is in, the banner says it and the list comes back.
// One component on the banner's screen root "ReplayCanvas".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/KeptFind.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class Canvas;
class Scene;
class Text;
}  // namespace engine

namespace game {

class ReplayViewer : public engine::Cloneable<ReplayViewer> {
 public:
  // How long the result stays in the banner before the list comes back.
  static constexpr float kHoldSeconds = 1.5f;

  engine::Handle<engine::Text> txt_replay;  // "REPLAY", then the result
  engine::Handle<engine::Text> txt_replayLevel;
  engine::Handle<engine::Button> btn_replayExit;

  // The viewer of `scene` (under the screen controller), or nullptr.
  static ReplayViewer* Find(const engine::Scene& scene);
  // Whether `level` is cleared with a kept clear that can be played.
  static bool CanWatch(engine::Scene& scene, int level);

  void OnCreate() override;
  // The banner is up exactly while a clear is watched (after the frame's routines, which
  // start and end watches).
  void OnAfterFrame() override;
  // From the stage list, under its click lock and fade, like a level's own button.
  void Watch(int level);

 private:
  void Begin(int level);
  void Result(bool cleared);
  engine::Routine HoldThenLeave(int watch);

  int watch_ = 0;  // counts the watches begun, so a late step of an earlier one does nothing
  engine::KeptFind<engine::Canvas> canvas_;
};

}  // namespace game
