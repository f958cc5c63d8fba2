#pragma once
// The cheaper footage glitch for phones: as GlitchCameraShader, through the shader
// "Custom/Mobile Glitchy Footage Shader", without the tint, and with switch operations for
// toggle controls (the next image uses the new value).
#include <memory>
#include <string_view>

#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
}

namespace game {

class MobileGlitchCameraShader
    : public engine::Cloneable<MobileGlitchCameraShader, engine::ImageEffect> {
 public:
  static constexpr std::string_view kShaderName = "Custom/Mobile Glitchy Footage Shader";

  float GlitchInterval = 5.0f;
  float GlitchRate = 0.9f;
  float HorizontalResolution = 640.0f;
  float VerticalResolution = 480.0f;
  float WhiteNoiseIntensity = 1.0f;
  float WaveNoiseIntensity = 1.0f;
  float RGBShiftIntensity = 1.0f;
  bool EnableScanlineGlitch = true;
  bool EnableBlockGlitch = true;
  bool EnableShakeGlitch = true;

  MobileGlitchCameraShader() = default;
  // A copy makes its own material.
  MobileGlitchCameraShader(const MobileGlitchCameraShader& other);

  void OnEnableBlockGlitchChanged(bool value) { EnableBlockGlitch = value; }
  void OnEnableShakeGlitchChanged(bool value) { EnableShakeGlitch = value; }
  void OnEnableScanlineGlitchChanged(bool value) { EnableScanlineGlitch = value; }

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
