#pragma once
// Draws a mesh with a material at its object's placement. Opaque materials draw first with
// depth; blended ones after. Renderers with the same mesh and materials that batch (see
// Material::BatchesWith) are drawn in one instanced call.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshDraw : public Cloneable<MeshDraw, Renderer> {
 public:
  std::shared_ptr<Mesh> mesh;

  void Submit(RenderQueue& queue, const CameraView& view) override;
};

}  // namespace engine
