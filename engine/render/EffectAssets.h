#pragma once
// What particles and trails draw with when their renderer has no material: an additive
// material over a soft round dot (particles) or a soft-edged band (trails), made in code.
#include <memory>

namespace engine {

class Material;
class Texture;

namespace effect_assets {

const std::shared_ptr<Texture>& SoftDot();
const std::shared_ptr<Texture>& SoftBand();
// nullptr when their shaders cannot be found.
const std::shared_ptr<Material>& ParticleMaterial();
const std::shared_ptr<Material>& TrailMaterial();

}  // namespace effect_assets
}  // namespace engine
