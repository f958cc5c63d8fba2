// The blended part of one camera's draws: additive particles of one material become one call
// at the place of the first of them, their centres moved into the world; every other draw
// keeps its own call and its place.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/internal/RenderQueue.h"

namespace engine {
namespace {

// One draw as the device saw it, kept as copies and counts so it can be checked after Draw
// returns. The material stays a pointer because the tests ask which material was used, not what it
// holds.
struct Recorded {
  const Material* material;
  BlendMode blend;
  std::vector<Vec3> centres;
  bool vertices;
  Mat4 model;
  size_t particles = 0, vertexCount = 0, instances = 0;
};

// Takes the place of a GPU: Draw notes each call in draws, in the order received, while the other
// overrides do nothing or give a fixed answer. The list grows until a test clears it, so a test
// with several frames clears it before each one.
class RecordingDevice final : public GraphicsDevice {
 public:
  explicit RecordingDevice(bool reads = true) : reads_(reads) {}
  std::vector<Recorded> draws;
  bool isNull() const override { return true; }
  bool readsGeometry() const override { return reads_; }
  bool PrepareShader(const Shader&, std::string&) override { return true; }
  void Release(GpuSlot&, GpuKind) override {}
  void SetTarget(const RenderTarget*) override {}
  void Clear(std::optional<Color>, bool) override {}
  void ClearDrawable() override {}
  void Draw(const DrawCall& call) override {
    // A call without a view is recorded with the identity as its model matrix.
    Recorded r{call.material,
               call.blend,
               {},
               !call.vertices.empty(),
               call.view ? call.view->model : Mat4(1.0f)};
    // A device that says it does not read geometry must not look at the particles themselves; only
    // their number is used then.
    if (reads_) {
      for (const ParticleInstance& p : call.particles) r.centres.push_back(p.center);
    }
    r.particles = call.particles.size();
    r.vertexCount = call.vertices.size();
    r.instances = call.instances.size();
    draws.push_back(std::move(r));
  }
  bool ReadPixels(const RenderTarget*, Pixmap&) override { return false; }

 private:
  bool reads_;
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

  // The call holds the address of m, so the material has to live until the queue has been drawn.
  auto particles = [&](const Material& m, const std::vector<ParticleInstance>& p) {
    DrawCall c;
    c.shader = shader.get();
    c.material = &m;
    // An opaque material's particles are passed as additive, while blended keeps its AlphaBlend
    // and so stays out of the joining.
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
  // The joined call has one model matrix, the identity, so this centre has to be moved beforehand:
  // (0, 0, 1) shifted by (10, 0, 0) becomes (10, 0, 1).
  queue.AddBlended(particles(glow, local), moved, 7, 0);  // simulated in its own space
  queue.AddBlended(particles(other, far), camera, 6, 0);
  queue.AddBlended(particles(blended, far), camera, 5, 0);  // order matters: not joined
  // Joins the first glow call at distance 9, although three draws that cannot join it lie in
  // between.
  queue.AddBlended(particles(glow, far), camera, 4, 0);
  RecordingDevice device;
  queue.Draw(device, camera);

  // Six draws go in and four come out: the three glow ones as one, then the trail, other and
  // blended, still back to front.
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

TEST(RenderQueueTest, BlendedDrawsAreBackToFrontEveryFrameAsTheyMove) {
  // Frame after frame the same draws, then more: each frame's order is back to front within a
  // sorting order, ties in arrival order, however last frame's order stood.
  auto shader = ShaderLibrary::Get("Glow/Particles");
  ASSERT_TRUE(shader);
  // Six equal materials told apart by address alone: the offset from materials.data() gives back
  // the index of the draw. The vector must not grow once calls point into it.
  std::vector<Material> materials(6, Material(shader));
  std::vector<StreamVertex> strip(4);
  auto draw = [&](size_t i) {
    DrawCall c;
    c.shader = shader.get();
    c.material = &materials[i];
    // Alpha-blended draws are not joined, so each one added gives exactly one record to compare.
    c.blend = BlendMode::AlphaBlend;
    c.vertices = strip;
    return c;
  };
  // Entry i of distance and of sortingOrder belongs to material i, so those two must have the same
  // length.
  struct Case {
    std::vector<float> distance;
    std::vector<int> sortingOrder;
    std::vector<size_t> drawn;  // materials in the order drawn
  };
  // The sorting order comes before distance. In the sixth frame materials 4, 0, 2 and 3 have order
  // 0 and distances 9, 4, 3 and 1, so they go first; 1 and 5 have order 1 and follow, although 1
  // is farther away than 3.
  const std::vector<Case> frames{
      {{1, 2, 3, 4}, {0, 0, 0, 0}, {3, 2, 1, 0}},
      {{1, 2, 3, 4}, {0, 0, 0, 0}, {3, 2, 1, 0}},                    // nothing moved
      {{1, 2.5f, 2, 4}, {0, 0, 0, 0}, {3, 1, 2, 0}},                 // two swapped
      {{4, 3, 2, 1}, {0, 0, 0, 0}, {0, 1, 2, 3}},                    // all turned about
      {{4, 3, 3, 1}, {0, 1, 0, 0}, {0, 2, 3, 1}},                    // a tie, a higher order
      {{4, 3, 3, 1, 9, 0}, {0, 1, 0, 0, 0, 1}, {4, 0, 2, 3, 1, 5}},  // more draws
      {{1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},  // all tied
  };
  // One queue serves all the frames on purpose: a fresh one each time could not carry over an old
  // order, and the test would prove nothing about that.
  RenderQueue queue;
  RecordingDevice device;
  ViewUniforms camera;
  for (size_t f = 0; f < frames.size(); ++f) {
    queue.Clear();
    for (size_t i = 0; i < frames[f].distance.size(); ++i) {
      queue.AddBlended(draw(i), camera, frames[f].distance[i], frames[f].sortingOrder[i]);
    }
    device.draws.clear();
    queue.Draw(device, camera);
    std::vector<size_t> drawn;
    for (const Recorded& r : device.draws)
      drawn.push_back(static_cast<size_t>(r.material - materials.data()));
    EXPECT_EQ(drawn, frames[f].drawn) << "frame " << f;
  }
}

TEST(RenderQueueTest, ADeviceThatOnlyCountsGetsTheSameDrawsOfTheSameSizes) {
  auto shader = ShaderLibrary::Get("Glow/Particles");
  ASSERT_TRUE(shader);
  Material glow(shader), other(shader), solid(shader);
  // The contents stay at their defaults, since this test compares only sizes and materials.
  std::vector<ParticleInstance> three(3), two(2);
  std::vector<StreamVertex> strip(6);
  ViewUniforms camera;
  // Fills the queue with one whole frame: six draws that come out as four. The cubes go first,
  // then glow's 3 + 2 particles from distance 5, other's 2 from distance 4 and the strip from
  // distance 2.
  auto fill = [&](RenderQueue& queue) {
    queue.Clear();
    DrawCall p;
    p.shader = shader.get();
    p.material = &glow;
    p.blend = BlendMode::Additive;
    p.particles = three;
    queue.AddBlended(p, camera, 5, 0);
    // p is changed and added again, so AddBlended has to keep its own copy of the call instead of
    // pointing to p.
    p.particles = two;
    queue.AddBlended(p, camera, 3, 0);
    p.material = &other;
    queue.AddBlended(p, camera, 4, 0);
    // Takes over p's shader, material and additive blend. It carries vertices instead of
    // particles, so it stays a call of its own even though the material matches.
    DrawCall t = p;
    t.particles = {};
    t.vertices = strip;
    queue.AddBlended(t, camera, 2, 0);
    queue.AddMesh(*Mesh::Cube(), solid, Mat4(1.0f));
    // The same mesh and material with another matrix becomes a second instance, not a second call.
    queue.AddMesh(*Mesh::Cube(), solid, Mat4(2.0f));
  };
  RenderQueue queue;
  RecordingDevice reading(true), counting(false);
  // The second round uses a queue that has already served both kinds of device, so anything left
  // over from the counting one would show in the reading one.
  for (int frame = 0; frame < 2; ++frame) {
    reading.draws.clear();
    counting.draws.clear();
    fill(queue);
    queue.Draw(reading, camera);
    fill(queue);
    queue.Draw(counting, camera);
    ASSERT_EQ(reading.draws.size(), 4u);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(counting.draws.size(), reading.draws.size());
    for (size_t i = 0; i < reading.draws.size(); ++i) {
      EXPECT_EQ(counting.draws[i].material, reading.draws[i].material) << i;
      EXPECT_EQ(counting.draws[i].particles, reading.draws[i].particles) << i;
      EXPECT_EQ(counting.draws[i].vertexCount, reading.draws[i].vertexCount) << i;
      EXPECT_EQ(counting.draws[i].instances, reading.draws[i].instances) << i;
    }
    EXPECT_EQ(reading.draws[0].instances, 2u);  // the two cubes, one call
    EXPECT_EQ(reading.draws[1].particles, 5u);  // glow's two draws joined
  }
}

}  // namespace
}  // namespace engine
