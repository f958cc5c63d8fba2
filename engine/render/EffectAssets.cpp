/*
 * Builds the shared textures and materials for glowing effects in code and turns a material into a
 * draw call. Each texture and material is made on first use and kept in a function-local static,
 * with the materials pulling in their textures. A material is null when its shader is not found,
 * and that null is kept too, so test it before dereferencing it for EffectCall.
 */
#include "engine/render/internal/EffectAssets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine::effect_assets {

namespace {

// White, with alpha falling off smoothly from the middle.
uint8_t Falloff(float distance) {
  float d = std::clamp(distance, 0.0f, 1.0f);
  // Reaches zero at distance 1, so a square's corners stay transparent; 0.5 gives 0.75 * 0.75 =
  // 0.5625, stored as 143.
  float a = (1.0f - d * d) * (1.0f - d * d);
  return static_cast<uint8_t>(std::lround(a * 255.0f));
}

std::shared_ptr<Material> MakeMaterial(const char* shaderName, std::shared_ptr<Texture> texture) {
  std::shared_ptr<Shader> shader = ShaderLibrary::Get(shaderName);
  if (!shader) return nullptr;
  auto m = std::make_shared<Material>(shader);
  m->blend = BlendMode::Additive;
  m->SetTexture("_Texture", std::move(texture));
  m->name = shaderName;
  return m;
}

}  // namespace

const std::shared_ptr<Texture>& SoftDot() {
  static const std::shared_ptr<Texture> texture = [] {
    const int n = 64;
    Pixmap p(n, n);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Sampling at pixel centres keeps the dot symmetric: columns 31 and 32 give -0.016 and
        // +0.016.
        float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
        p.Set(x, y, {255, 255, 255, Falloff(std::sqrt(dx * dx + dy * dy))});
      }
    }
    return std::make_shared<Texture>(std::move(p));
  }();
  return texture;
}

const std::shared_ptr<Texture>& SoftBand() {
  static const std::shared_ptr<Texture> texture = [] {
    const int n = 32;
    Pixmap p(4, n);
    for (int y = 0; y < n; ++y) {
      float d = std::abs((y + 0.5f) / n * 2.0f - 1.0f);
      // Squaring d first widens the bright core: halfway out, alpha is 224 rather than 143.
      for (int x = 0; x < 4; ++x) p.Set(x, y, {255, 255, 255, Falloff(d * d)});
    }
    return std::make_shared<Texture>(std::move(p));
  }();
  return texture;
}

const std::shared_ptr<Material>& ParticleMaterial() {
  static const std::shared_ptr<Material> material = MakeMaterial("Glow/Particles", SoftDot());
  return material;
}

const std::shared_ptr<Material>& TrailMaterial() {
  static const std::shared_ptr<Material> material = MakeMaterial("Stream/VertexTint", SoftBand());
  return material;
}

DrawCall EffectCall(const Material& material) {
  DrawCall call;
  // The call borrows raw pointers, so the material must outlive it.
  call.shader = material.shader.get();
  call.material = &material;
  call.blend = material.blend == BlendMode::Opaque ? BlendMode::Additive : material.blend;
  call.depthWrite = false;
  call.cull = false;
  return call;
}

}  // namespace engine::effect_assets
