#pragma once
// One vertex of a widget mesh, as mesh effects see it. Meshes are lists of quads, four vertices
// each in the order top-left, top-right, bottom-right, bottom-left; positions are in the
// widget's own rect space (origin at its pivot, y up).
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Color.h"

namespace engine {

struct UiVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 0.0f, -1.0f};
  Vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Rgba8 color;
  Vec2 uv0{0.0f};  // texture coordinates in the widget's texture
  Vec2 uv1{0.0f};  // x = 1 marks a distance-field glyph (text); otherwise free
  Vec2 uv2{0.0f};
  Vec2 uv3{0.0f};
};

using UiVertexList = std::vector<UiVertex>;

}  // namespace engine
