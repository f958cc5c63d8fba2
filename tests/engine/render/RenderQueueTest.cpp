// The blended part of one camera's draws: additive particles of one material become one call
// at the place of the first of them, their centres moved into the world; every other draw
// keeps its own call and its place.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/internal/RenderQueue.h"

namespace engine {
namespace {

struct Recorded {
  const Material* material;
  BlendMode blend;
  std::vector<Vec3> centres;
  bool vertices;
  Mat4 model;
};

class RecordingDevice final : public GraphicsDevice {
 public:
  std::vector<Recorded> draws;
  bool isNull() const override { return true; }
  bool PrepareShader(const Shader&, std::string&) override { return true; }
  void Release(GpuSlot&, GpuKind) override {}
  void SetTarget(const RenderTarget*) override {}
  void Clear(std::optional<Color>, bool) override {}
  void ClearDrawable() override {}
  void Draw(const DrawCall& call) override {
    Recorded r{call.material, call.blend, {}, !call.vertices.empty(), call.view->model};
    for (const ParticleInstance& p : call.particles) r.centres.push_back(p.center);
    draws.push_back(std::move(r));
  }
  bool ReadPixels(const RenderTarget*, Pixmap&) override { return false; }
};

TEST(RenderQueueTest, AdditiveParticlesOfOneMaterialAreOneCall) {
  auto shader = ShaderLibrary::Get("Glow/Particles");
  ASSERT_TRUE(shader);
  Material glow(shader), other(shader), blended(shader);
  blended.blend = BlendMode::AlphaBlend;
  std::vector<ParticleInstance> near{{{1, 0, 0}, 1, {}}, {{2, 0, 0}, 1, {}}};
  std::vector<ParticleInstance> local{{{0, 0, 1}, 1, {}}};
  std::vector<ParticleInstance> far{{{3, 0, 0}, 1, {}}};
  std::vector<StreamVertex> strip(4);

  auto particles = [&](const Material& m, const std::vector<ParticleInstance>& p) {
    DrawCall c;
    c.shader = shader.get();
    c.material = &m;
    c.blend = m.blend == BlendMode::Opaque ? BlendMode::Additive : m.blend;
    c.particles = p;
    return c;
  };
  ViewUniforms camera;
  ViewUniforms moved = camera;
  moved.model = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
  DrawCall trail;
  trail.shader = shader.get();
  trail.material = &other;
  trail.blend = BlendMode::AlphaBlend;
  trail.vertices = strip;

  RenderQueue queue;
  // Back to front: distance 9, 8, 7, 6, 5, 4.
  queue.AddBlended(particles(glow, near), camera, 9, 0);
  queue.AddBlended(trail, camera, 8, 0);
  queue.AddBlended(particles(glow, local), moved, 7, 0);  // simulated in its own space
  queue.AddBlended(particles(other, far), camera, 6, 0);
  queue.AddBlended(particles(blended, far), camera, 5, 0);  // order matters: not joined
  queue.AddBlended(particles(glow, far), camera, 4, 0);
  RecordingDevice device;
  queue.Draw(device, camera);

  ASSERT_EQ(device.draws.size(), 4u);
  EXPECT_EQ(device.draws[0].material, &glow);
  EXPECT_EQ(device.draws[0].centres,
            (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {10, 0, 1}, {3, 0, 0}}));
  EXPECT_EQ(device.draws[0].model, Mat4(1.0f));
  EXPECT_TRUE(device.draws[1].vertices);
  EXPECT_EQ(device.draws[2].material, &other);
  EXPECT_EQ(device.draws[3].material, &blended);
  EXPECT_EQ(device.draws[3].blend, BlendMode::AlphaBlend);

  // A second frame starts afresh.
  queue.Clear();
  queue.AddBlended(particles(glow, far), camera, 1, 0);
  device.draws.clear();
  queue.Draw(device, camera);
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].centres, (std::vector<Vec3>{{3, 0, 0}}));
}

}  // namespace
}  // namespace engine
