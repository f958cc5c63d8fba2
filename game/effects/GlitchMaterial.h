#pragma once
// What the two footage-glitch components share: making their material and handing their
// settings over. Not part of their public face.
#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {
class Component;
}

namespace game::glitch {

// A hidden, never-saved material on the named shader; nullptr (the library has logged it,
// once) when the shader is missing or broken.
std::shared_ptr<engine::Material> CreateMaterial(std::string_view shaderName);

// The shader's clock: the scene's real seconds, wrapped so the noise keeps its precision.
float ShaderTime(const engine::Component& effect);

inline float Switch(bool on) { return on ? 1.0f : 0.0f; }

// The settings in the shader's order; the colour only for a component that has one.
template <typename Effect>
void SetProperties(engine::Material& m, const Effect& e, const engine::Color* tint) {
  m.SetFloat("_GlitchInterval", e.GlitchInterval);
  m.SetFloat("_GlitchRate", e.GlitchRate);
  m.SetFloat("_ResHorizontal", e.HorizontalResolution);
  m.SetFloat("_ResVertical", e.VerticalResolution);
  m.SetFloat("_WhiteNoiseIntensity", e.WhiteNoiseIntensity);
  m.SetFloat("_WaveNoiseIntensity", e.WaveNoiseIntensity);
  if (tint) m.SetColor("_GlitchColor", *tint);
  m.SetFloat("_BlockGlitchEnabled", Switch(e.EnableBlockGlitch));
  m.SetFloat("_ShakeGlitchEnabled", Switch(e.EnableShakeGlitch));
  m.SetFloat("_ScanlineGlitchEnabled", Switch(e.EnableScanlineGlitch));
  m.SetFloat("_RGBShiftIntensity", e.RGBShiftIntensity);
  m.SetFloat("_Time", ShaderTime(e));
}

}  // namespace game::glitch
