/*
 * Sets up particle emitters of two kinds: a glow that loops without end, and a burst that fires
 * once and is removed by its EffectLifetime. The glow can go straight onto an existing object or
 * into a template, with the same settings either way.
 */
#include "game/scene/EffectTemplates.h"

#include "engine/render/ParticleEmitter.h"
#include "game/effects/EffectLifetime.h"

namespace game {

using engine::Color;
using engine::ParticleEmitter;

namespace {

// Only alpha drops to zero, so a gradient to this keeps its hue while it fades.
Color Faded(Color c) { return {c.r, c.g, c.b, 0.0f}; }

}  // namespace

void AddIdleGlow(engine::SceneObject& host, Color color, float radius) {
  auto* fx = host.Add<ParticleEmitter>();
  fx->shape = ParticleEmitter::Shape::Sphere;
  fx->radius = radius;
  fx->looping = true;
  fx->startLifetime = {0.6f, 1.0f};
  // At 7 a second, each living at most 1 second, about 7 are alive at once, below the cap of 10.
  fx->rateOverTime = 7.0f;
  fx->maxParticles = 10;
  // Small and slow, so that on a crowded field each target's glow stays its own.
  fx->startSpeed = {0.1f, 0.4f};
  fx->startSize = {0.4f, 0.7f};
  fx->startColor = color;
  fx->simulationSpace = ParticleEmitter::Space::World;
  fx->colorOverLifetime = engine::Gradient(Color::White(), Faded(Color::White()));
  fx->sizeOverLifetime = engine::Curve(1.0f, 0.3f);
}

engine::SceneObject* BurstTemplate(engine::Scene& scene, const char* name, Color color, int count,
                                   float speed, float seconds, float size) {
  engine::SceneObject* t = scene.CreateTemplate(name);
  auto* fx = t->Add<ParticleEmitter>();
  fx->shape = ParticleEmitter::Shape::Sphere;
  fx->radius = 0.3f;
  fx->looping = false;
  fx->duration = seconds;
  fx->rateOverTime = 0.0f;
  fx->bursts = {{0.0f, count, 1, 0.01f}};
  fx->maxParticles = count;
  // The longest-lived spark ends at 0.9 of seconds, before the object goes: for 0.5 seconds,
  // sparks last 0.2 to 0.45.
  fx->startLifetime = {seconds * 0.4f, seconds * 0.9f};
  fx->startSpeed = {speed * 0.35f, speed};
  fx->startSize = {size * 0.4f, size};
  // Sparks born white-hot cool to the colour and fade.
  fx->startColor = {Color::White(), color};
  fx->simulationSpace = ParticleEmitter::Space::World;
  fx->colorOverLifetime = engine::Gradient(Color::White(), Faded(Color::White()));
  fx->sizeOverLifetime = engine::Curve(1.0f, 0.2f);
  t->Add<EffectLifetime>()->lifetime = seconds;
  return t;
}

engine::SceneObject* IdleGlowTemplate(engine::Scene& scene, const char* name, Color color) {
  engine::SceneObject* t = scene.CreateTemplate(name);
  // No EffectLifetime is added here, so this glow does not end by itself.
  AddIdleGlow(*t, color);
  return t;
}

}  // namespace game
