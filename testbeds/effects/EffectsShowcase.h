#pragma once
// The visual-effects showcase: the render showcase's field with an elastic tail flying loops
// over it, a canvas with gradient title, buttons and panel, and optionally the footage glitch
// on the camera (bursting all the time, so a screenshot always catches one).
namespace engine {
class Scene;
}

namespace testbeds {

enum class GlitchKind { None, Full, Mobile };

void BuildEffectsShowcase(engine::Scene& scene, GlitchKind glitch);

}  // namespace testbeds
