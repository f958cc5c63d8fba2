/*
 * Queues the mesh at its object's current world matrix, or nothing without a mesh or material.
 */
#include "engine/render/MeshDraw.h"

#include "engine/core/SceneObject.h"
#include "engine/render/internal/RenderQueue.h"

namespace engine {

void MeshDraw::Submit(RenderQueue& queue, const CameraView&) {
  if (!mesh || !material) return;
  queue.AddMesh(*mesh, *material, transform().LocalToWorldMatrix());
}

}  // namespace engine
