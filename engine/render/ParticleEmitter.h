#pragma once
// A particle system: emits particles by rate and in bursts from a sphere or a cone, moves them
// with their start speed and gravity, colours and sizes them over their lifetime, and draws
// them as camera-facing additive quads, all of one system in one draw call. The simulation runs
// after OnAfterFrame on every device, the null one included, so headless tests count particles.
// The component is its own renderer: disabled, it neither simulates nor draws.
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/Gradient.h"

namespace engine {

class ParticleEmitter : public Cloneable<ParticleEmitter, Renderer> {
 public:
  enum class Shape {
    Sphere,  // anywhere in a ball of `radius`, flying outward
    Cone,    // from a disc of `radius` across the local z axis, spreading by `angle`
  };
  enum class Space {
    Local,  // particles follow the emitter
    World,  // particles stay where they were emitted
  };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;  // between cycles
  };
  struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
  };

  // Emission.
  float duration = 5.0f;  // one cycle of emission
  bool looping = true;
  bool playOnCreate = true;
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMaxColor startColor;
  float gravityModifier = 0.0f;  // times 9.81 units/s² down world y
  Space simulationSpace = Space::Local;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  uint64_t randomSeed = 0;  // 0: a seed from the scene, the same on every run

  // Emission.
  float rateOverTime = 10.0f;  // particles a second while playing
  std::vector<Burst> bursts;

  // Shape.
  Shape shape = Shape::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // degrees, cone only

  // Over the lifetime (0 at birth, 1 at death), times the start values.
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;

  // Control. "withChildren" also applies to the particle systems below this object.
  // Starts emitting; a stopped system starts its cycle from time 0.
  void Play(bool withChildren = true);
  // Stops emitting; the particles live out their lifetime unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Clear, back to time 0, and play.
  void Restart(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return run_.playing; }
  bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  float time() const { return run_.time; }
  const std::vector<Particle>& particles() const { return run_.particles; }

  void OnCreate() override;
  void OnActivate() override;
  void Advance(const Time& time) override;
  void Submit(RenderQueue& queue, const CameraView& view) override;

 private:
  // What a running system holds. A copy of the component starts afresh.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }
    std::vector<Particle> particles;
    std::vector<ParticleInstance> instances;
    Random random;
    float time = 0.0f;
    float emitDebt = 0.0f;  // fraction of a particle owed by the rate
    bool playing = false;
    bool seeded = false;
  };
  template <typename F>
  void ForEach(bool withChildren, F&& f);
  void EmitBursts(float from, float to);
  void Spawn(const Mat4& toSimulation, const glm::mat3& turnToSimulation);

  Run run_;
};

}  // namespace engine
