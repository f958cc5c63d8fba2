/*
 * Draws the camera image through the glitch shader with a tint, and defines the material and clock
 * helpers declared in GlitchMaterial.h. The material is made by Start, which OnEnable also calls,
 * and dropped by OnDisable. In between, OnRenderImage passes the current settings to it for each
 * image.
 */
#include "game/effects/GlitchCameraShader.h"

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "game/effects/GlitchMaterial.h"

namespace game {

namespace glitch {

// Returns null when the shader is not found; callers keep that null and draw without the effect.
std::shared_ptr<engine::Material> CreateMaterial(std::string_view shaderName) {
  std::shared_ptr<engine::Shader> shader = engine::Shader::Find(shaderName);
  if (!shader) return nullptr;
  auto m = std::make_shared<engine::Material>(std::move(shader));
  m->name = std::string(shaderName);
  m->hideFlags = engine::HideFlags::HideAndDontSave;
  return m;
}

float ShaderTime(const engine::Component& effect) {
  // An hour of real time: the noise stays fine-grained, and it keeps moving while paused.
  return static_cast<float>(std::fmod(effect.time().unscaledTime, 3600.0));
}

}  // namespace glitch

// `material` is not in the list, so a copy starts without one and makes its own in Start.
GlitchCameraShader::GlitchCameraShader(const GlitchCameraShader& o)
    : Cloneable(o), GlitchInterval(o.GlitchInterval), GlitchRate(o.GlitchRate),
      HorizontalResolution(o.HorizontalResolution), VerticalResolution(o.VerticalResolution),
      WhiteNoiseIntensity(o.WhiteNoiseIntensity), WaveNoiseIntensity(o.WaveNoiseIntensity),
      RGBShiftIntensity(o.RGBShiftIntensity), GlitchTint(o.GlitchTint),
      EnableScanlineGlitch(o.EnableScanlineGlitch), EnableBlockGlitch(o.EnableBlockGlitch),
      EnableShakeGlitch(o.EnableShakeGlitch) {}

void GlitchCameraShader::Start() {
  // Keeps an existing material, so calls from both OnEnable and Start create just one.
  if (!material) material = glitch::CreateMaterial(ShaderName());
}

void GlitchCameraShader::OnEnable() { Start(); }

void GlitchCameraShader::OnDisable() { material.reset(); }

void GlitchCameraShader::OnRenderImage(engine::RenderTexture& source,
                                       engine::RenderTexture* destination) {
  if (!material) {
    // With no material the source is copied as it is, so the picture is still delivered.
    engine::Graphics::Blit(source, destination);
    return;
  }
  glitch::SetProperties(*material, *this, &GlitchTint);
  engine::Graphics::Blit(source, destination, material.get());
}

}  // namespace game
