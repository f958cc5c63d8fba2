#pragma once
// A component that rewrites a widget's vertices each time the widget's mesh is rebuilt. The
// effects on an object run in component order; a disabled effect is skipped. Switching an
// effect on or off rebuilds the widget. Derived classes that override OnEnable or OnDisable
// call these first.
#include "engine/core/Component.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Graphic;

class MeshEffect : public Behaviour {
 public:
  // The widget's quads (top-left, top-right, bottom-right, bottom-left), in its rect space.
  virtual void ModifyMesh(UIVertexList& vertices) = 0;

  // The widget on the same object, or nullptr.
  Graphic* graphic() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
