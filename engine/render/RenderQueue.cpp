#include "engine/render/internal/RenderQueue.h"

#include <algorithm>

#include "engine/math/internal/StableSort.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
// Up to this many meshes in a pass are put in order by insertion.
constexpr size_t kFewMeshes = 64;
}  // namespace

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
  meshes_.push_back({&mesh, &material, model});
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
  // Group by shader, then mesh, then batch, so that batchable neighbours meet; stable.
  auto before = [&](size_t a, size_t b) {
    const MeshItem& x = meshes_[a];
    const MeshItem& y = meshes_[b];
    if (x.material->shader != y.material->shader)
      return x.material->shader.get() < y.material->shader.get();
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    return x.batch < y.batch;
  };
  StableSortFew(sorted_, kFewMeshes, before);
  if (device.readsGeometry()) {
    instances_.clear();
    for (size_t i : sorted_) {
      const MeshItem& item = meshes_[i];
      instances_.push_back({item.model, item.material->color(), item.material->emissionColor()});
    }
  } else if (instances_.size() < sorted_.size()) {
    instances_.resize(sorted_.size());  // only counted
  }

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

namespace {

// Particle draws that one call can carry: additive, the same shader, material, texture and
// state, from the same camera (their model matrices may differ: the centres are moved into
// the world before they are joined).
// The values of two vectors or matrices are equal, each as == has it (a NaN equals nothing, a
// zero equals either zero): what glm's == says, without a branch a value. Every particle draw's
// camera is compared with a group's, and nearly all are the same.
bool SameValues(const Mat4& a, const Mat4& b) {
  bool same = true;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) same &= a[c][r] == b[c][r];
  }
  return same;
}
bool SameValues(const Vec3& a, const Vec3& b) { return (a.x == b.x) & (a.y == b.y) & (a.z == b.z); }

bool JoinsWith(const DrawCall& a, const ViewUniforms& va, const DrawCall& b,
               const ViewUniforms& vb) {
  return a.shader == b.shader && a.material == b.material && a.mainTexture == b.mainTexture &&
         a.depthTest == b.depthTest && a.depthWrite == b.depthWrite && a.cull == b.cull &&
         a.scissor == b.scissor && SameValues(va.viewProjection, vb.viewProjection) &&
         SameValues(va.cameraPosition, vb.cameraPosition) &&
         SameValues(va.cameraRight, vb.cameraRight) && SameValues(va.cameraUp, vb.cameraUp) &&
         va.time == vb.time;
}

bool Joinable(const DrawCall& c) {
  return !c.particles.empty() && c.blend == BlendMode::Additive && !c.mesh && c.vertices.empty() &&
         !c.fullScreen;
}

}  // namespace

void RenderQueue::JoinParticles(bool readsGeometry) {
  joinedInto_.resize(blended_.size());
  heads_.clear();
  size_t total = 0;
  bool anyJoined = false;
  for (size_t i : blendedOrder_) {
    joinedInto_[i] = i;
    const BlendedItem& item = blended_[i];
    if (!Joinable(item.call)) continue;
    total += item.call.particles.size();
    for (size_t h : heads_) {
      if (JoinsWith(blended_[h].call, blended_[h].view, item.call, item.view)) {
        joinedInto_[i] = h;
        anyJoined = true;
        break;
      }
    }
    if (joinedInto_[i] == i) heads_.push_back(i);
  }
  if (!anyJoined) return;
  // Each group's particles lie together, moved into the world, in the order they are drawn. A
  // device that only counts gets each group's number of particles, over the same storage.
  if (particles_.size() < total) particles_.resize(total);
  size_t at = 0;
  for (size_t head : heads_) {
    const size_t start = at;
    for (size_t i : blendedOrder_) {
      if (joinedInto_[i] != head) continue;
      const std::span<const ParticleInstance> from = blended_[i].call.particles;
      if (readsGeometry) {
        const Mat4& model = blended_[i].view.model;
        for (ParticleInstance p : from) {
          p.center = Vec3(model * Vec4(p.center, 1.0f));
          particles_[at++] = p;
        }
      } else {
        at += from.size();
      }
    }
    BlendedItem& h = blended_[head];
    const size_t count = at - start;
    h.call.particles =
        std::span<const ParticleInstance>(particles_.data() + (readsGeometry ? start : 0), count);
    h.view.model = Mat4(1.0f);
  }
}

void RenderQueue::SortBlended() {
  // Ties broken by arrival, so the order is total and any sort gives the same one.
  auto before = [&](size_t x, size_t y) {
    const BlendedItem& a = blended_[x];
    const BlendedItem& b = blended_[y];
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  };
  const size_t n = blended_.size();
  if (blendedOrder_.size() != n) {
    blendedOrder_.resize(n);
    for (size_t i = 0; i < n; ++i) blendedOrder_[i] = i;
    std::sort(blendedOrder_.begin(), blendedOrder_.end(), before);
    return;
  }
  // The same number of draws as last frame: last frame's order, mended by insertion, which
  // costs about one comparison a draw that kept its place. Far from it, a full sort.
  size_t moves = 0;
  for (size_t i = 1; i < n; ++i) {
    const size_t v = blendedOrder_[i];
    size_t j = i;
    for (; j > 0 && before(v, blendedOrder_[j - 1]); --j) blendedOrder_[j] = blendedOrder_[j - 1];
    blendedOrder_[j] = v;
    moves += i - j;
    if (moves > 4 * n) {
      std::sort(blendedOrder_.begin(), blendedOrder_.end(), before);
      return;
    }
  }
}

void RenderQueue::Draw(GraphicsDevice& device, const ViewUniforms& view) {
  DrawMeshes(device, view, false);
  DrawMeshes(device, view, true);
  SortBlended();
  JoinParticles(device.readsGeometry());
  for (size_t i : blendedOrder_) {
    if (joinedInto_[i] != i) continue;  // drawn with the one it joined
    BlendedItem& item = blended_[i];
    item.call.view = &item.view;
    device.Draw(item.call);
  }
}

}  // namespace engine
