#pragma once
// What particles and trails draw with when their renderer has no material: an additive
// material over a soft round dot (particles) or a soft-edged band (trails), made in code.
#include <memory>

#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Material;
class Texture;

namespace effect_assets {

const std::shared_ptr<Texture>& SoftDot();
const std::shared_ptr<Texture>& SoftBand();
// nullptr when their shaders cannot be found.
const std::shared_ptr<Material>& ParticleMaterial();
const std::shared_ptr<Material>& TrailMaterial();

// The draw of effect geometry with `material` (which has a shader): its blend, additive when
// it says opaque; glow is never hidden by depth, and both faces show.
DrawCall EffectCall(const Material& material);

}  // namespace effect_assets
}  // namespace engine
