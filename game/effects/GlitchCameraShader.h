#pragma once
// The look of damaged video footage on a camera: a full-screen image effect that hands its
// settings to the shader "Custom/Glitchy Footage Shader" and draws every camera image through
// it (scanlines and torn lines, displaced blocks, a shaking frame, split colour channels,
// grain, a rolling tape wave, and a tint on what the glitches damage). Glitches come in
// bursts, one every GlitchInterval seconds, in which GlitchRate is the share of footage
// frames that glitch. Without its shader the image passes through unchanged.
#include <memory>
#include <string_view>

#include "engine/render/ImageEffect.h"
#include "engine/ui/Color.h"

namespace engine {
class Material;
}

namespace game {

class GlitchCameraShader : public engine::Cloneable<GlitchCameraShader, engine::ImageEffect> {
 public:
  static constexpr std::string_view kShaderName = "Custom/Glitchy Footage Shader";

  float GlitchInterval = 5.0f;  // seconds from one burst to the next
  float GlitchRate = 0.9f;      // share of a burst's footage frames that glitch, 0..1
  float HorizontalResolution = 640.0f;  // the footage's pixels: grain, lines and blocks
  float VerticalResolution = 480.0f;
  float WhiteNoiseIntensity = 1.0f;
  float WaveNoiseIntensity = 1.0f;
  float RGBShiftIntensity = 1.0f;
  engine::Color GlitchTint = engine::Color::White();  // alpha: how strongly it tints
  bool EnableScanlineGlitch = true;
  bool EnableBlockGlitch = true;
  bool EnableShakeGlitch = true;

  GlitchCameraShader() = default;
  // A copy makes its own material.
  GlitchCameraShader(const GlitchCameraShader& other);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

  // The live material, or nullptr (disabled, or the shader is missing).
  std::shared_ptr<const engine::Material> GetMaterial() const { return material; }

 protected:
  virtual std::string_view ShaderName() const { return kShaderName; }

 private:
  std::shared_ptr<engine::Material> material;
};

}  // namespace game
