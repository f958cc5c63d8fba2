/*
 * Runs camera images through a glitch shader that the subclass names. Activation and the first
 * frame both go through OnFirstFrame, which builds the material if none is held, and deactivation
 * lets go of it. ApplyImageEffect reads the public settings afresh for each image, so a changed
 * field shows in the next draw.
 */
#include "game/effects/FootageGlitchEffect.h"

#include <cmath>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace game {

namespace {

float Switch(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

// The material is left out of this list, so it starts null and two effects never write their
// settings into one material. A setting added to the class must be added here too, or copies fall
// back to its default.
FootageGlitchEffect::FootageGlitchEffect(const FootageGlitchEffect& o)
    : engine::ImageEffect(o),
      GlitchInterval(o.GlitchInterval),
      GlitchRate(o.GlitchRate),
      HorizontalResolution(o.HorizontalResolution),
      VerticalResolution(o.VerticalResolution),
      WhiteNoiseIntensity(o.WhiteNoiseIntensity),
      WaveNoiseIntensity(o.WaveNoiseIntensity),
      RGBShiftIntensity(o.RGBShiftIntensity),
      EnableScanlineGlitch(o.EnableScanlineGlitch),
      EnableBlockGlitch(o.EnableBlockGlitch),
      EnableShakeGlitch(o.EnableShakeGlitch) {}

void FootageGlitchEffect::OnFirstFrame() {
  // Activation and the first frame both lead here; whichever comes first builds the material and
  // the other stops at this line.
  if (material) return;
  std::shared_ptr<engine::Shader> shader = engine::ShaderLibrary::Get(ShaderName());
  // The material stays null, so the next activation looks the shader up again.
  if (!shader) return;
  material = std::make_shared<engine::Material>(std::move(shader));
  material->name = std::string(ShaderName());
  material->transient = true;
}

void FootageGlitchEffect::OnActivate() { OnFirstFrame(); }

void FootageGlitchEffect::OnDeactivate() { material.reset(); }

void FootageGlitchEffect::ApplyImageEffect(engine::RenderTarget& source,
                                           engine::RenderTarget* destination) {
  if (!material) {
    engine::Graphics::DrawFullScreen(source, destination);
    return;
  }
  engine::Material& m = *material;
  m.SetFloat("_GlitchInterval", GlitchInterval);
  m.SetFloat("_GlitchRate", GlitchRate);
  m.SetFloat("_ResHorizontal", HorizontalResolution);
  m.SetFloat("_ResVertical", VerticalResolution);
  m.SetFloat("_WhiteNoiseIntensity", WhiteNoiseIntensity);
  m.SetFloat("_WaveNoiseIntensity", WaveNoiseIntensity);
  if (const engine::Color* tint = Tint()) m.SetColor("_GlitchColor", *tint);
  m.SetFloat("_BlockGlitchEnabled", Switch(EnableBlockGlitch));
  m.SetFloat("_ShakeGlitchEnabled", Switch(EnableShakeGlitch));
  m.SetFloat("_ScanlineGlitchEnabled", Switch(EnableScanlineGlitch));
  m.SetFloat("_RGBShiftIntensity", RGBShiftIntensity);
  // The shader's clock: real seconds, so the noise moves while paused, wrapped at an hour so
  // the noise keeps its precision.
  m.SetFloat("_Clock", static_cast<float>(std::fmod(time().realTime, 3600.0)));
  engine::Graphics::DrawFullScreen(source, destination, material.get());
}

}  // namespace game
