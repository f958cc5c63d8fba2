#pragma once
// Rebuilds a widget's mesh every frame, so changed gradient settings show at once (at the cost
// of a rebuild a frame).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CloneMap;
class UiDrawable;
}  // namespace engine

namespace game {

class SetDirty : public engine::Cloneable<SetDirty> {
 public:
  // The widget on the same object, taken when the component is set up.
  engine::Handle<engine::UiDrawable> m_graphic;

  void OnCreate() override;
  void OnFrame() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
