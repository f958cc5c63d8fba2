/*
 * Queues mesh and shared material by address, so both must stay alive until the queue has drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderQueue.h"

namespace engine {

void MeshRenderer::Submit(RenderQueue& queue, const CameraView&) {
  if (!mesh || !sharedMaterial) return;
  queue.AddMesh(*mesh, *sharedMaterial, transform().LocalToWorldMatrix());
}

}  // namespace engine
