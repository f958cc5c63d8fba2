#pragma once
// What the two footage-glitch image effects share: their settings, the material's life (made
// before the first frame and whenever enabled, destroyed at once when disabled) and the pass
// that hands the settings to the shader in a fixed order and draws the image through it.
// Without a material (the shader is missing: the library logs it once) the image is copied.
#include <memory>
#include <string_view>

#include "engine/render/ImageEffect.h"
#include "engine/ui/Color.h"

namespace engine {
class Material;
}

namespace game {

class FootageGlitchEffect : public engine::ImageEffect {
 public:
  float GlitchInterval = 5.0f;          // seconds from one burst to the next
  float GlitchRate = 0.9f;              // share of a burst's footage frames that glitch, 0..1
  float HorizontalResolution = 640.0f;  // the footage's pixels: grain, lines and blocks
  float VerticalResolution = 480.0f;
  float WhiteNoiseIntensity = 1.0f;
  float WaveNoiseIntensity = 1.0f;
  float RGBShiftIntensity = 1.0f;
  bool EnableScanlineGlitch = true;
  bool EnableBlockGlitch = true;
  bool EnableShakeGlitch = true;

  void OnFirstFrame() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void ApplyImageEffect(engine::RenderTarget& source, engine::RenderTarget* destination) override;

  // The live material, or nullptr (disabled, or the shader is missing).
  std::shared_ptr<const engine::Material> GetMaterial() const { return material; }

 protected:
  FootageGlitchEffect() = default;
  // A copy makes its own material.
  FootageGlitchEffect(const FootageGlitchEffect& other);

  virtual std::string_view ShaderName() const = 0;
  // The tint handed over as "_GlitchColor", for the effect that has one.
  virtual const engine::Color* Tint() const { return nullptr; }

 private:
  std::shared_ptr<engine::Material> material;
};

}  // namespace game
