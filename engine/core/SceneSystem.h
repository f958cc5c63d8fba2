#pragma once
// Engine modules (triggers, pointer, motions, rendering...) plug into the frame as systems:
// one instance per scene, created on first use, stepped in the phases it asks for.

namespace engine {

class Scene;

enum class FramePhase {
  Input,       // platform events become this frame's input snapshot
  Triggers,    // overlaps that began or ended report enter and leave
  UiPointer,   // the UI takes the pointer first (see Input::ConsumePointer)
  Pointer,     // then the colliders under the pointer get what the UI left
  Motions,     // value animations advance, after routines and before OnAfterFrame
  AfterFrame,  // after every OnAfterFrame: effects that follow the final placement
  Render,      // cameras with their image effects
  Overlay,     // canvases over the camera image, the fade last
  EndOfFrame,  // after destroyed objects are gone
  Count
};

// Whether a frame is drawn: the Render and Overlay phases run only in drawn frames.
enum class FrameDrawing { Drawn, Undrawn };

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void Step(FramePhase /*phase*/) {}
};

}  // namespace engine
