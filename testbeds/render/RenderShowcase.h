#pragma once
// The render showcase: the game's camera over 40 emissive cubes on the field, 10 idle particle
// effects of about 50 particles, 2 trails flying loops, and bloom.
namespace engine {
class Scene;
}

namespace testbeds {

struct ShowcaseCounts {
  int cubes = 40;
  int particleSystems = 10;
  int particlesEach = 50;
  int trails = 2;
  bool bloom = true;
};

void BuildRenderShowcase(engine::Scene& scene, const ShowcaseCounts& counts = {});

}  // namespace testbeds
