/*
 * Counts what each draw call costs in vertices and uploads, numbers devices as they are built, and
 * counts the null device's target changes.
 */
#include "engine/render/internal/GraphicsDevice.h"

#include <atomic>

#include "engine/render/Mesh.h"
#include "engine/render/internal/NullDevice.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

// The counter is atomic, so devices built on different threads still get different serials.
GraphicsDevice::GraphicsDevice() : serial_(nextSerial++) {}

void GraphicsDevice::Count(const DrawCall& call) {
  ++stats_.drawCalls;
  // The first match decides: a call with a mesh is counted by its mesh alone. 24 vertices in 10
  // instances add 240 drawn, 10 uploaded.
  if (call.mesh) {
    long n = static_cast<long>(call.instances.size());
    stats_.verticesDrawn += static_cast<long>(call.mesh->vertices.size()) * n;
    stats_.verticesUploaded += n;
    stats_.bytesUploaded += n * static_cast<long>(sizeof(MeshInstance));
  } else if (!call.particles.empty()) {
    long n = static_cast<long>(call.particles.size());
    stats_.verticesDrawn += 4 * n;
    stats_.verticesUploaded += n;
    stats_.bytesUploaded += n * static_cast<long>(sizeof(ParticleInstance));
  } else if (!call.vertices.empty()) {
    long n = static_cast<long>(call.vertices.size());
    stats_.verticesDrawn += call.indices.empty() ? n : static_cast<long>(call.indices.size());
    stats_.verticesUploaded += n;
    stats_.bytesUploaded += n * static_cast<long>(sizeof(StreamVertex)) +
                            static_cast<long>(call.indices.size() * sizeof(uint32_t));
  } else if (call.fullScreen) {
    stats_.verticesDrawn += 3;
  }
}

void NullDevice::SetTarget(const RenderTarget* target) {
  // While targetSet_ is false the call counts even when `target` equals target_, nullptr included.
  if (targetSet_ && target == target_) return;
  targetSet_ = true;
  target_ = target;
  ++stats_.targetSwitches;
}

}  // namespace engine
