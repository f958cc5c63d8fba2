/*
 * Draws the camera image through the mobile glitch shader, using the shared helpers to make the
 * material and fill in its settings. The material lives from enabling to disabling, and without
 * one the image is copied unchanged.
 */
#include "game/effects/MobileGlitchCameraShader.h"

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "game/effects/GlitchMaterial.h"

namespace game {

// Settings only: the copy has no material until its own Start runs.
MobileGlitchCameraShader::MobileGlitchCameraShader(const MobileGlitchCameraShader& o)
    : Cloneable(o), GlitchInterval(o.GlitchInterval), GlitchRate(o.GlitchRate),
      HorizontalResolution(o.HorizontalResolution), VerticalResolution(o.VerticalResolution),
      WhiteNoiseIntensity(o.WhiteNoiseIntensity), WaveNoiseIntensity(o.WaveNoiseIntensity),
      RGBShiftIntensity(o.RGBShiftIntensity), EnableScanlineGlitch(o.EnableScanlineGlitch),
      EnableBlockGlitch(o.EnableBlockGlitch), EnableShakeGlitch(o.EnableShakeGlitch) {}

void MobileGlitchCameraShader::Start() {
  // Runs on every enabling; after a failed attempt the pointer is still null, so it tries again.
  if (!material) material = glitch::CreateMaterial(ShaderName());
}

void MobileGlitchCameraShader::OnEnable() { Start(); }

void MobileGlitchCameraShader::OnDisable() { material.reset(); }

void MobileGlitchCameraShader::OnRenderImage(engine::RenderTexture& source,
                                             engine::RenderTexture* destination) {
  if (!material) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  // The null tint makes SetProperties skip `_GlitchColor`.
  glitch::SetProperties(*material, *this, nullptr);
  engine::Graphics::Blit(source, destination, material.get());
}

}  // namespace game
