#pragma once
// Rebuilds a widget's mesh every frame, so changed gradient settings show at once (at the cost
// of a rebuild a frame).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CloneMap;
class Graphic;
}  // namespace engine

namespace game {

class SetDirty : public engine::Cloneable<SetDirty> {
 public:
  // The widget on the same object, taken when the component is set up.
  engine::Handle<engine::Graphic> m_graphic;

  void Awake() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
