#pragma once
// A component that rewrites a widget's vertices each time the widget's mesh is rebuilt. The
// effects on an object run in component order; a disabled effect is skipped. Switching an
// effect on or off rebuilds the widget. Derived classes that override OnActivate or OnDeactivate
// call these first.
#include "engine/core/Component.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class UiDrawable;

class MeshEffect : public Component {
 public:
  // The widget's quads (top-left, top-right, bottom-right, bottom-left), in its rect space.
  virtual void RewriteVertices(UiVertexList& vertices) = 0;

  // The widget on the same object, or nullptr.
  UiDrawable* drawable() const;

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
