#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {

void RenderQueue::Clear() {
  meshes_.clear();
  blended_.clear();
  batchOf_.clear();
  batches_.clear();
}

// Numbered in the order materials first arrive, never by address, so that materials which
// batch always end up side by side, however the heap laid them out.
int RenderQueue::BatchOf(const Material* material) {
  for (const auto& [m, batch] : batchOf_) {
    if (m == material) return batch;
  }
  int batch = 0;
  while (batch < static_cast<int>(batches_.size()) &&
         !batches_[static_cast<size_t>(batch)]->BatchesWith(*material)) {
    ++batch;
  }
  if (batch == static_cast<int>(batches_.size())) batches_.push_back(material);
  batchOf_.emplace_back(material, batch);
  return batch;
}

void RenderQueue::AddMesh(const Mesh& mesh, const Material& material, const Mat4& model) {
  if (!material.shader || material.shader->broken()) return;
  meshes_.push_back({&mesh, &material, {model, material.color(), material.emissionColor()}});
}

void RenderQueue::AddBlended(const DrawCall& call, const ViewUniforms& view, float distance,
                             int sortingOrder) {
  if (!call.shader || call.shader->broken()) return;
  blended_.push_back({call, view, distance, sortingOrder, blended_.size()});
}

void RenderQueue::DrawMeshes(GraphicsDevice& device, const ViewUniforms& view, bool blended) {
  sorted_.clear();
  for (size_t i = 0; i < meshes_.size(); ++i) {
    if ((meshes_[i].material->blend != BlendMode::Opaque) == blended) sorted_.push_back(i);
  }
  if (sorted_.empty()) return;
  for (size_t i : sorted_) meshes_[i].batch = BatchOf(meshes_[i].material);
  // Group by shader, then mesh, then batch, so that batchable neighbours meet.
  std::stable_sort(sorted_.begin(), sorted_.end(), [&](size_t a, size_t b) {
    const MeshItem& x = meshes_[a];
    const MeshItem& y = meshes_[b];
    if (x.material->shader != y.material->shader)
      return x.material->shader.get() < y.material->shader.get();
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    return x.batch < y.batch;
  });
  instances_.clear();
  for (size_t i : sorted_) instances_.push_back(meshes_[i].instance);

  size_t start = 0;
  while (start < sorted_.size()) {
    const MeshItem& first = meshes_[sorted_[start]];
    size_t end = start + 1;
    while (end < sorted_.size()) {
      const MeshItem& next = meshes_[sorted_[end]];
      if (next.mesh != first.mesh || next.batch != first.batch) break;
      ++end;
    }
    DrawCall call;
    call.shader = first.material->shader.get();
    call.material = first.material;
    call.blend = first.material->blend;
    call.depthWrite = !blended;
    call.view = &view;
    call.mesh = first.mesh;
    call.instances = std::span<const MeshInstance>(instances_.data() + start, end - start);
    device.Draw(call);
    start = end;
  }
}

void RenderQueue::Draw(GraphicsDevice& device, const ViewUniforms& view) {
  DrawMeshes(device, view, false);
  DrawMeshes(device, view, true);
  // Sorted by index: the items are large, and the order (ties broken by arrival) is total.
  sorted_.clear();
  for (size_t i = 0; i < blended_.size(); ++i) sorted_.push_back(i);
  std::sort(sorted_.begin(), sorted_.end(), [&](size_t x, size_t y) {
    const BlendedItem& a = blended_[x];
    const BlendedItem& b = blended_[y];
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
  for (size_t i : sorted_) {
    BlendedItem& item = blended_[i];
    item.call.view = &item.view;
    device.Draw(item.call);
  }
}

}  // namespace engine
