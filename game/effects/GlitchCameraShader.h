#pragma once
// The look of damaged video footage on a camera: a full-screen image effect that draws every
// camera image through the shader "Custom/Glitchy Footage Shader" (scanlines and torn lines,
// displaced blocks, a shaking frame, split colour channels, grain, a rolling tape wave, and a
// tint on what the glitches damage). Glitches come in bursts, one every GlitchInterval
// seconds, in which GlitchRate is the share of footage frames that glitch. See
// FootageGlitchEffect for the settings and the material's life.
#include "game/effects/FootageGlitchEffect.h"

namespace game {

class GlitchCameraShader : public engine::Cloneable<GlitchCameraShader, FootageGlitchEffect> {
 public:
  static constexpr std::string_view kShaderName = "Custom/Glitchy Footage Shader";

  engine::Color GlitchTint = engine::Color::White();  // alpha: how strongly it tints

 protected:
  std::string_view ShaderName() const override { return kShaderName; }
  const engine::Color* Tint() const override { return &GlitchTint; }
};

}  // namespace game
