#pragma once
// The glow of emissive colours: an image effect on a camera. Engine shaders write how strongly
// each pixel emits into the image's alpha; Bloom keeps that light, blurs it at half and at
// quarter size (a near and a wide halo) and adds it back over the image. Five full-screen
// passes in all, at reduced sizes but the last: each halving is also a blur's first pass. Without
// its shaders it copies the image.
#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {

class Material;

class Bloom : public Cloneable<Bloom, ImageEffect> {
 public:
  float intensity = 1.0f;  // how much of the glow is added back
  float spread = 1.5f;     // the blur's reach, in texels of each level
  // Plain colours brighter than this glow too (1: only the emissive ones).
  float threshold = 1.0f;

  Bloom() = default;
  // A copy makes its own materials when it first draws.
  Bloom(const Bloom& other)
      : Cloneable(other),
        intensity(other.intensity),
        spread(other.spread),
        threshold(other.threshold) {}

  void ApplyImageEffect(RenderTarget& source, RenderTarget* destination) override;

 private:
  bool Ready();
  std::shared_ptr<Material> prefilter_, blur_, composite_;
  bool tried_ = false;
};

}  // namespace engine
