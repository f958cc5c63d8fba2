#pragma once
// The base of drawn widgets (Image, Text). A drawable keeps its mesh, a list of quads in its own
// rect space, and rebuilds it before it is next drawn when it was marked dirty or its rect or
// texture changed. Every rebuild hands the vertex list to the object's mesh effects, in order.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class UiRect;

class UiDrawable : public Component {
 public:
  // Takes the pointer: blocks what lies below and passes presses to the handlers above it.
  bool takesPointer = true;

  Color color() const { return color_; }
  void SetColor(Color c);
  // A multiplier applied when drawing, without a rebuild (buttons' pressed tint).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  void MarkForRebuild() { dirty_ = true; }
  bool needsRebuild() const { return dirty_; }
  UiRect* uiRect() const;
  // The mesh, rebuilt first if it is out of date.
  const UiVertexList& GetMesh();
  // The same, for a rect already known (the layout pass's).
  const UiVertexList& GetMesh(const Rect& rect);
  // The box around the last built mesh, in rect space.
  const Rect& meshBounds() const { return meshBounds_; }
  // Counts the mesh's rebuilds: the same number, the same mesh.
  uint64_t meshVersion() const { return meshVersion_; }
  // The texture the mesh's uv0 refer to.
  virtual const std::shared_ptr<Texture>& mainTexture() const = 0;

  void OnCreate() override;
  void OnActivate() override { dirty_ = true; }

 protected:
  // Appends the widget's quads for `rect` (the own rect, origin at the pivot).
  virtual void BuildQuads(UiVertexList& out, const Rect& rect) = 0;

 private:
  Color color_;
  Color tint_;
  bool dirty_ = true;
  uint64_t meshVersion_ = 0;
  UiVertexList mesh_;
  Rect meshBounds_;
  Rect builtRect_;
  IntRect builtTexture_;  // texture size the uvs were computed for
};

}  // namespace engine
