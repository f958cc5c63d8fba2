// Particle simulation on the null device: counted, never drawn on a GPU.
#include <gtest/gtest.h>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// One scene with one emitter object, stepped at 60 frames a second without a window. The runner
// and the emitter are both made from scene, so scene must stay declared first: members are
// initialised in declaration order.
struct Fixture {
  Scene scene;
  HeadlessRunner runner{scene};
  SceneObject* emitter = scene.CreateObject("fx");

  // A system that emits only what its bursts say.
  ParticleEmitter* Burst(int count, float lifetime) {
    // Each call adds another emitter to the same object, so a test can stack several. Fields
    // changed after the call still count as long as no frame has run.
    auto* ps = emitter->Add<ParticleEmitter>();
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->startLifetime = lifetime;
    ps->bursts = {{0.0f, count}};
    return ps;
  }
  // Rounds to the nearest frame, so 1.05 s is 63 frames; plain truncation could lose one when the
  // product lands just below a whole number.
  void Seconds(float s) { runner.Run(static_cast<long>(std::lround(s * 60.0f))); }
};

TEST(ParticleEmitterTest, ABurstOfNIsNThenZeroAfterItsLifetime) {
  for (int n : {1, 50, 200}) {
    Fixture f;
    // 0.99 s is 59.4 frames, between the two ages checked (58 and 60), so float error in the
    // summed time cannot tip the result.
    ParticleEmitter* ps = f.Burst(n, 0.99f);
    f.runner.Run(1);
    EXPECT_EQ(ps->particleCount(), n);
    f.runner.Run(58);  // 58 frames old: not yet their 0.99 s
    EXPECT_EQ(ps->particleCount(), n);
    f.runner.Run(2);
    EXPECT_EQ(ps->particleCount(), 0) << n;
    // 61 frames have run, which is past the 1 s duration as well, so there is nothing left to emit
    // either.
    EXPECT_FALSE(ps->IsAlive());
  }
}

TEST(ParticleEmitterTest, MaxParticlesCapsABurst) {
  Fixture f;
  ParticleEmitter* ps = f.Burst(500, 1.0f);
  ps->maxParticles = 120;
  f.runner.Run(1);
  // The cap cuts the burst short; it does not drop it whole.
  EXPECT_EQ(ps->particleCount(), 120);
}

TEST(ParticleEmitterTest, RateEmitsEvenlyAndLoopingBurstsRepeat) {
  Fixture f;
  auto* ps = f.emitter->Add<ParticleEmitter>();
  ps->rateOverTime = 30.0f;
  // Ten seconds outlasts the run, so the count equals the number emitted: one every second frame,
  // 30 in 60 frames.
  ps->startLifetime = 10.0f;
  f.Seconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1);

  Fixture g;
  ParticleEmitter* looping = g.Burst(5, 10.0f);
  looping->looping = true;
  looping->duration = 0.5f;
  g.Seconds(1.05f);  // cycles begin at 0, 0.5 and 1.0
  // Three cycle starts of 5 each. The extra 0.05 s makes sure the third cycle has begun.
  EXPECT_EQ(looping->particleCount(), 15);
}

TEST(ParticleEmitterTest, StopClearAndRestartFromTimeZero) {
  Fixture f;
  ParticleEmitter* ps = f.Burst(10, 2.0f);
  ps->rateOverTime = 60.0f;
  f.Seconds(0.5f);
  int before = ps->particleCount();
  EXPECT_NEAR(before, 10 + 30, 1);
  ps->Stop();  // no more emission; the living stay
  // The 2 s lifetime outlasts both half seconds, so nothing dies and only further emission could
  // change the count.
  f.Seconds(0.5f);
  EXPECT_EQ(ps->particleCount(), before);
  EXPECT_FALSE(ps->isPlaying());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  f.Seconds(0.3f);
  ps->Restart();  // the burst at time 0 fires again
  EXPECT_EQ(ps->time(), 0.0f);
  f.runner.Run(1);
  // The burst gives 10, and one frame at 60 a second adds 1.
  EXPECT_EQ(ps->particleCount(), 10 + 1);
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);

  // A system that ran its one cycle stops by itself and plays again from 0.
  Fixture g;
  ParticleEmitter* once = g.Burst(3, 0.1f);
  // Long enough for the 1 s duration to end and for the 0.1 s particles to die.
  g.Seconds(1.2f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->particleCount(), 0);
  once->Play();
  g.runner.Run(1);
  EXPECT_EQ(once->particleCount(), 3);
}

TEST(ParticleEmitterTest, PlayAndStopReachTheChildren) {
  Fixture f;
  f.emitter->SetActive(false);  // set up as a template would be, before anything plays
  ParticleEmitter* parent = f.Burst(2, 5.0f);
  parent->playOnCreate = false;
  auto* child = f.scene.CreateObject("sparks", f.emitter)->Add<ParticleEmitter>();
  child->playOnCreate = false;
  child->rateOverTime = 0.0f;
  child->bursts = {{0.0f, 4}};
  // playOnCreate has to be off on both before this, since becoming active is what would start
  // them.
  f.emitter->SetActive(true);
  f.runner.Run(1);
  EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
  parent->Play();
  f.runner.Run(1);
  EXPECT_EQ(parent->particleCount(), 2);
  EXPECT_EQ(child->particleCount(), 4);
  // The first argument leaves the children out and the second removes living particles, so the
  // parent drops to 0 while the child keeps its 4.
  parent->Stop(false, true);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 4);
}

TEST(ParticleEmitterTest, ShapesSpeedsAndGravity) {
  Fixture f;
  ParticleEmitter* sphere = f.Burst(200, 5.0f);
  sphere->shape = ParticleEmitter::Shape::Sphere;
  sphere->radius = 2.0f;
  sphere->startSpeed = 3.0f;
  sphere->simulationSpace = ParticleEmitter::Space::World;
  f.emitter->transform.SetPosition({10, 0, 5});
  f.runner.Run(1);
  for (const auto& p : sphere->particles()) {
    // In world space a position includes the emitter's own place, so that is taken off to get the
    // offset from the sphere's centre.
    Vec3 offset = p.position - Vec3(10, 0, 5);
    // At speed 3 one step covers 3 / 60 = 0.05, so a bound of exactly the radius also expects
    // particles not to move in the frame that emits them.
    EXPECT_LE(glm::length(offset), 2.0f + 1e-4f);
    EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
    EXPECT_GT(glm::dot(offset, p.velocity), -1e-4f);  // outward
  }

  // A cone turned to point down world -y, with gravity pulling the same way.
  Fixture g;
  ParticleEmitter* cone = g.Burst(200, 5.0f);
  cone->shape = ParticleEmitter::Shape::Cone;
  cone->angle = 30.0f;
  cone->radius = 0.0f;
  cone->startSpeed = 2.0f;
  cone->gravityModifier = 1.0f;
  cone->simulationSpace = ParticleEmitter::Space::World;
  g.emitter->transform.SetRotation(FacingRotation({0, -1, 0}, {0, 0, 1}));
  g.runner.Run(1);
  for (const auto& p : cone->particles()) {
    float cosine = glm::dot(glm::normalize(p.velocity), Vec3(0, -1, 0));
    // The angle is measured from the axis to the side, so a direction may lean up to 30 degrees, a
    // cosine of about 0.866. Gravity along the axis can only narrow the lean.
    EXPECT_GE(cosine, std::cos(30.0f * kDeg2Rad) - 1e-4f);
  }
  float vy = cone->particles()[0].velocity.y;
  g.runner.Run(1);
  // One frame of gravity takes off 9.81 / 60 = 0.1635. No particle is born or dies between the two
  // reads.
  EXPECT_NEAR(cone->particles()[0].velocity.y, vy - 9.81f / 60.0f, 1e-4f);
}

TEST(ParticleEmitterTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
  for (auto space : {ParticleEmitter::Space::Local, ParticleEmitter::Space::World}) {
    Fixture f;
    ParticleEmitter* ps = f.Burst(1, 5.0f);
    // With no speed and no radius the particle sits at the emitter's origin, so a shift in x can
    // come only from the simulation space.
    ps->startSpeed = 0.0f;
    ps->radius = 0.0f;
    ps->simulationSpace = space;
    f.runner.Run(1);
    f.emitter->transform.SetPosition({4, 0, 0});
    f.runner.Run(1);
    Vec3 p = ps->particles()[0].position;
    // A local particle's stored position stays at 0 and reaches x = 4 through the moved transform;
    // a world particle's position is used as it is.
    Vec3 world = space == ParticleEmitter::Space::Local ? f.emitter->transform.LocalToWorld(p) : p;
    EXPECT_NEAR(world.x, space == ParticleEmitter::Space::Local ? 4.0f : 0.0f, 1e-5f);
  }
}

TEST(ParticleEmitterTest, SameSeedSameParticles) {
  auto positions = [] {
    Fixture f;
    ParticleEmitter* ps = f.Burst(20, 5.0f);
    ps->shape = ParticleEmitter::Shape::Sphere;
    f.runner.Run(3);
    std::vector<float> out;
    for (auto& p : ps->particles()) out.push_back(p.position.x + p.velocity.y);
    return out;
  };
  // The floats are compared exactly, so two fresh emitters must start from the same seed and draw
  // their random numbers in the same order.
  EXPECT_EQ(positions(), positions());
}

TEST(ParticleEmitterTest, OneDrawCallForAllSystemsOfOneMaterial) {
  Fixture f;
  f.scene.CreateObject("camera")->Add<Camera>();
  for (int i = 0; i < 3; ++i) f.Burst(50, 5.0f);
  ParticleEmitter* fading = f.Burst(50, 1.0f);
  // Colour and size over lifetime, and a different lifetime, must not split this system from the
  // other three.
  fading->colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 0, 0, 0});
  fading->sizeOverLifetime = Curve(1.0f, 0.0f);
  f.runner.Run(2);
  const FrameStats& stats = f.scene.System<RenderSystem>().lastFrame();
  EXPECT_EQ(stats.drawCalls, 1);           // all four with the shared additive material
  EXPECT_EQ(stats.verticesUploaded, 200);  // one instance record a particle
  EXPECT_EQ(stats.verticesDrawn, 800);     // four corners each
}

TEST(GradientTest, KeysBlendLinearlyAndHoldBeyondTheEnds) {
  Gradient g;
  g.keys = {{0.25f, {1, 0, 0, 1}}, {0.75f, {0, 0, 1, 0}}};
  EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
  // 0.5 is halfway between the keys at 0.25 and 0.75, so every channel is averaged, alpha
  // included.
  EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(g.Evaluate(1.0f), Color(0, 0, 1, 0));
  // Without keys a gradient gives white and a curve gives 1, which leave a colour or size
  // unchanged when multiplied in.
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  Curve c(2.0f, 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(Curve().Evaluate(0.7f), 1.0f);
}

}  // namespace
}  // namespace engine
