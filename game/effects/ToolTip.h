#pragma once
// Hides its own object's renderer and moves another object with the pointer's movement
// (the "Mouse X" and "Mouse Y" axes), in that object's own axes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CloneMap;
class SceneObject;
}  // namespace engine

namespace game {

class ToolTip : public engine::Cloneable<ToolTip> {
 public:
  engine::Handle<engine::SceneObject> moveObject;

  void OnFirstFrame() override;
  void OnFrame() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
