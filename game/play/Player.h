#pragma once
// The launcher: the object "player" under the game root. A press on its collider starts a
// path recorder, unless one is recording already; the release (or an empty budget) hands the
// path to the arrow, its first child. One path per level attempt: touch stays off after the
// shot until the next start. While a kept clear is watched the launcher ignores the pointer:
// the playback (StrokePlayback) presses and releases it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/play/Arrow.h"
#include "game/play/ArrowPath.h"
#include "game/progress/Stroke.h"

namespace game {

class Player : public engine::Cloneable<Player> {
 public:
  engine::Handle<ArrowPath> tmpArrowPath;  // the recorder of the latest press
  engine::Handle<Arrow> arrow;             // the Arrow of child 0, found at creation
  engine::Handle<ArrowPath> arrowPath;     // the recorder's template, authored
  engine::Handle<engine::SceneObject> arrowPathParentObj;  // where recorders are made
  StrokeTape tape;  // the stroke of the attempt under way (begun by each level start)

  void OnCreate() override;
  void OnPress() override;
  void OnRelease() override;
  // What a press on the launcher and its release do, for the pointer and the playback alike.
  void Press();
  void Release();

  // Ends the path: the arrow flies it, touch goes off, the recorder goes, the in-game screen
  // hides.
  void EndPathCreate();
  // Drops a path still being drawn, with no shot: a level left mid-stroke keeps nothing of it
  // (its recorder would go on spending the next level's budget and end that level's path).
  void CancelPath();

 private:
  // A recorder of the current press that is still recording.
  bool Drawing() const { return tmpArrowPath && tmpArrowPath->isPathCreateAble; }
};

}  // namespace game
