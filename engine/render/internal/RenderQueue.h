#pragma once
// One camera's draws for one frame. Meshes are gathered and batched (same mesh, materials
// that batch: one instanced call); blended draws of trails and particles come after, back to
// front within each sorting order. Additive particles of one material are one call wherever
// they fall in that order: light that only adds up comes out the same in any order.
#include <utility>
#include <vector>

#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Material;
class Mesh;
class Shader;

class RenderQueue {
 public:
  void Clear();

  void AddMesh(const Mesh& mesh, const Material& material, const Mat4& model);
  // A draw whose geometry the renderer keeps alive until the frame is drawn. `view` replaces
  // the camera's values for this draw (a local-space model matrix, say).
  void AddBlended(const DrawCall& call, const ViewUniforms& view, float distance, int sortingOrder);

  // Draws everything on the current target: opaque meshes, blended meshes, then the rest.
  void Draw(GraphicsDevice& device, const ViewUniforms& view);

  size_t meshCount() const { return meshes_.size(); }
  size_t blendedCount() const { return blended_.size(); }

 private:
  struct MeshItem {
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    int batch = 0;  // materials that batch share it
  };
  struct BlendedItem {
    DrawCall call;
    ViewUniforms view;
    float distance;
    int sortingOrder;
    size_t order;
  };
  void DrawMeshes(GraphicsDevice& device, const ViewUniforms& view, bool blended);
  int BatchOf(const Material* material);
  // Puts the blended draws in drawing order (into `blendedOrder_`).
  void SortBlended();
  // Joins the additive particle draws of each material into the first of them; the centres
  // are moved into the world only for a device that reads them.
  void JoinParticles(bool readsGeometry);

  std::vector<MeshItem> meshes_;
  std::vector<BlendedItem> blended_;
  std::vector<MeshInstance> instances_;
  std::vector<size_t> sorted_;
  // The blended draws in drawing order. Kept from frame to frame: the next frame's sort starts
  // from it, and most draws keep their places.
  std::vector<size_t> blendedOrder_;
  std::vector<std::pair<const Material*, int>> batchOf_;  // this frame's materials so far
  std::vector<const Material*> batches_;                  // the first material of each batch
  std::vector<size_t> joinedInto_;  // per blended item: the item it was joined into, or itself
  std::vector<size_t> heads_;       // the first draw of each group of joined particles
  std::vector<ParticleInstance> particles_;
};

}  // namespace engine
