#pragma once
// A small demonstration of the sound manager: music on start, a click, and a pause that
// stops game time while interface sounds and music go on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class Demo : public engine::Cloneable<Demo> {
 public:
  engine::Handle<engine::SceneObject> gamePanel;   // shown while the game runs
  engine::Handle<engine::SceneObject> pausePanel;  // shown while it is paused

  void OnFirstFrame() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void RemapReferences(const engine::CloneMap& map) override;

  // Plays "click1" (not pausable) at volume 0.8.
  void Click();
  // Time scale 0 <-> 1, with the matching panel shown.
  void TogglePause();
};

}  // namespace game
