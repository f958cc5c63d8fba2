#pragma once
// The cheaper footage glitch for phones: as GlitchCameraShader, through the shader
// "Custom/Mobile Glitchy Footage Shader", without the tint, and with switch operations for
// toggle controls (the next image uses the new value).
#include "game/effects/FootageGlitchEffect.h"

namespace game {

class MobileGlitchCameraShader
    : public engine::Cloneable<MobileGlitchCameraShader, FootageGlitchEffect> {
 public:
  static constexpr std::string_view kShaderName = "Custom/Mobile Glitchy Footage Shader";

  void OnEnableBlockGlitchChanged(bool value) { EnableBlockGlitch = value; }
  void OnEnableShakeGlitchChanged(bool value) { EnableShakeGlitch = value; }
  void OnEnableScanlineGlitchChanged(bool value) { EnableScanlineGlitch = value; }

 protected:
  std::string_view ShaderName() const override { return kShaderName; }
};

}  // namespace game
