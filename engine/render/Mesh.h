#pragma once
// Triangle meshes and the generated shapes (cube, sphere, quad). A mesh is uploaded to the
// device when first drawn and again after MarkChanged.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Rgba8 color;
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  // A copy has the same geometry and no device side yet.
  Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices) {}
  Mesh& operator=(const Mesh&) = delete;

  // Triangles; the front side is the one whose corners turn clockwise as seen from outside
  // (the scene's left-handed convention).
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }

  // Shared, generated once; copy before changing one.
  static const std::shared_ptr<Mesh>& Cube();    // 1 x 1 x 1, centred
  static const std::shared_ptr<Mesh>& Sphere();  // diameter 1, centred
  static const std::shared_ptr<Mesh>& Quad();    // 1 x 1 in the x-y plane, facing -z
  static Mesh MakeCube();
  static Mesh MakeSphere(int segments, int rings);
  static Mesh MakeQuad();

  mutable GpuSlot gpu;  // kept by the device

 private:
  uint64_t version_ = 1;
};

}  // namespace engine
