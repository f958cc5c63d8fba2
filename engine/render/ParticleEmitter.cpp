#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/internal/EffectAssets.h"
#include "engine/render/internal/RenderQueue.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Particles a system makes room for at its first emission (up to its most).
constexpr int kFirstRoom = 64;
}  // namespace

template <typename F>
void ParticleEmitter::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleEmitter* p : object().FindAllInChildren<ParticleEmitter>(true)) f(*p);
}

void ParticleEmitter::OnCreate() {
  if (run_.seeded) return;
  run_.seeded = true;
  // Runs once per emitter, so a later call cannot rewind the random sequence. Emit calls it too,
  // in case particles are wanted before creation.
  run_.random.Seed(randomSeed != 0 ? randomSeed : scene().System<RenderSystem>().NextSeed());
}

void ParticleEmitter::OnActivate() {
  Renderer::OnActivate();
  // Plays this emitter alone, so the others follow their own playOnCreate. One that was still
  // playing when deactivated carries on from its old time.
  if (playOnCreate && !run_.playing) Play(false);
}

void ParticleEmitter::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleEmitter& p) {
    if (p.run_.playing) return;
    p.run_.playing = true;
    p.run_.time = 0.0f;
    p.run_.emitDebt = 0.0f;
  });
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleEmitter& p) {
    p.run_.playing = false;
    if (clear) p.run_.particles.clear();
  });
}

void ParticleEmitter::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleEmitter& p) { p.run_.particles.clear(); });
}

void ParticleEmitter::Restart(bool withChildren) {
  ForEach(withChildren, [](ParticleEmitter& p) {
    p.run_.particles.clear();
    // Play ignores an emitter that is already playing, so the flag must drop first for the time
    // and the debt to be reset.
    p.run_.playing = false;
    p.Play(false);
  });
}

void ParticleEmitter::Spawn(const Mat4& toSimulation, const glm::mat3& turnToSimulation) {
  Random& r = run_.random;
  Vec3 position, direction;
  if (shape == Shape::Sphere) {
    // A uniform direction, and a uniform point in the ball along it.
    float z = r.Range(-1.0f, 1.0f), phi = r.Range(0.0f, 2.0f * kPi);
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {s * std::cos(phi), s * std::sin(phi), z};
    // Volume grows with the cube of the distance, so the cube root spreads points evenly: a pick
    // of 0.125 lands at half the radius.
    position = direction * (radius * std::cbrt(r.Value()));
  } else {
    // The square root does the same for the disc's area: a pick of 0.25 lands at half the radius,
    // where a 25 degree cone leans by 12.5.
    float u = std::sqrt(r.Value()), phi = r.Range(0.0f, 2.0f * kPi);
    Vec3 radial(std::cos(phi), std::sin(phi), 0.0f);
    position = radial * (radius * u);
    // Particles from the rim lean out by the full angle, those from the centre go straight.
    float lean = angle * kDeg2Rad * (radius > 0.0f ? u : std::sqrt(r.Value()));
    direction = Vec3(0, 0, std::cos(lean)) + radial * std::sin(lean);
  }
  Particle p;
  p.position = Vec3(toSimulation * Vec4(position, 1.0f));
  // Only the rotation is applied to the direction, so the emitter's scale moves the start position
  // but does not change the speed.
  p.velocity = SafeNormalize(turnToSimulation * direction) * startSpeed.Pick(r);
  // The lower bound keeps the age / lifetime division in Submit away from zero.
  p.lifetime = std::max(1e-4f, startLifetime.Pick(r));
  p.startSize = startSize.Pick(r);
  p.startColor = startColor.Pick(r);
  run_.particles.push_back(p);
}

void ParticleEmitter::Emit(int count) {
  // Most steps of a slow rate emit nothing: skip the emitter's placement then.
  if (count <= 0) return;
  if (!run_.seeded) OnCreate();
  // Emitted from the shape in the emitter's frame, kept in the simulation space.
  Mat4 toSimulation(1.0f);
  glm::mat3 turn(1.0f);
  if (simulationSpace == Space::World) {
    toSimulation = transform().LocalToWorldMatrix();
    turn = glm::mat3_cast(transform().rotation());
  }
  int room = std::max(0, maxParticles - particleCount());
  const int n = std::min(count, room);
  // A system copied from its template starts without storage: room at once for what it will
  // hold, instead of growing a particle at a time.
  if (n > 0 && run_.particles.capacity() == 0) {
    run_.particles.reserve(static_cast<size_t>(std::max(n, std::min(maxParticles, kFirstRoom))));
  }
  for (int i = 0; i < n; ++i) Spawn(toSimulation, turn);
}

void ParticleEmitter::EmitBursts(float from, float to) {
  // Half-open [from, to): a burst at the very start fires in the first step, never twice.
  for (const Burst& b : bursts) {
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      float t = b.time + c * b.interval;
      if (t >= from && t < to) Emit(b.count);
    }
  }
}

void ParticleEmitter::Advance(const Time& clock) {
  const float dt = useUnscaledTime ? clock.realFrameSeconds : clock.frameSeconds;
  if (!run_.playing && run_.particles.empty()) return;

  // Age, move, and retire the particles already out.
  Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  // Velocities are kept in the simulation space, so world-down has to be turned into the emitter's
  // frame before it is added.
  if (simulationSpace == Space::Local) gravity = transform().InverseTransformDirection(gravity);
  auto& list = run_.particles;
  for (size_t i = 0; i < list.size();) {
    Particle& p = list[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so that the moved one is also aged in
      // this step. List order is not kept.
      p = list.back();
      list.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }

  if (!run_.playing) return;
  // Then emit for the time this step covers; a new particle starts at age 0.
  float from = run_.time;
  float to = from + dt;
  // The fraction is carried over: at 10 a second and steps of 0.016 s the debt grows by 0.16, and
  // the seventh step reaches 1.12, emits one and keeps 0.12.
  run_.emitDebt += rateOverTime * dt;
  int byRate = static_cast<int>(run_.emitDebt);
  run_.emitDebt -= static_cast<float>(byRate);
  Emit(byRate);
  // A duration of zero or less never ends a cycle, which also keeps zero out of the fmod below.
  if (to < duration || duration <= 0.0f) {
    EmitBursts(from, to);
    run_.time = to;
    return;
  }
  // The step is split at the cycle's end. With duration 5, a step from 4.9 to 5.2 fires the bursts
  // in [4.9, 5), then those in [0, 0.2) if looping.
  EmitBursts(from, duration);
  if (!looping) {
    run_.time = duration;
    run_.playing = false;
    return;
  }
  // The next cycle begins inside this step.
  run_.time = std::fmod(to - duration, duration);
  EmitBursts(0.0f, run_.time);
}

void ParticleEmitter::Submit(RenderQueue& queue, const CameraView& view) {
  if (run_.particles.empty()) return;
  const std::shared_ptr<Material>& drawn = material ? material : effect_assets::ParticleMaterial();
  if (!drawn || !drawn->shader) return;
  auto& out = run_.instances;
  if (Graphics::Device().readsGeometry()) {
    out.clear();
    for (const Particle& p : run_.particles) {
      float t = p.age / p.lifetime;
      Color c = p.startColor * colorOverLifetime.Evaluate(t);
      out.push_back({p.position, p.startSize * sizeOverLifetime.Evaluate(t), c.ToRgba8()});
    }
  } else if (out.size() < run_.particles.size()) {
    // The null device only counts the quads: as many as the particles have room for, so this
    // grows only when they do.
    out.resize(run_.particles.capacity());
  }
  DrawCall call = effect_assets::EffectCall(*drawn);
  call.particles = std::span<const ParticleInstance>(out.data(), run_.particles.size());
  float distance = glm::dot(transform().position() - view.position, view.forward);
  if (simulationSpace == Space::World) {
    queue.AddBlended(call, view.uniforms, distance, sortingOrder);
    return;
  }
  ViewUniforms uniforms = view.uniforms;
  uniforms.model = transform().LocalToWorldMatrix();
  queue.AddBlended(call, uniforms, distance, sortingOrder);
}

}  // namespace engine
