#pragma once
// What the UI draws in a frame: every shown canvas turned into triangles in pixels of the
// game's viewport, in batches by texture and clip rect. The Overlay phase hands each batch to
// the graphics device (Graphics::DrawTriangles2D) through the "Widget/Batched" shader; on the
// null device of headless runs the draws are only counted.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Texture;

// Glyph vertices carry their texture coordinate shifted by this in x: the shader reads their
// distance field instead of multiplying colours (both kinds share one texture and one batch).
inline constexpr float kDistanceFieldUvShift = 2.0f;

struct UiDrawBatch {
  std::shared_ptr<Texture> texture;
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
  std::optional<RectInt> clip;              // viewport pixels, y up
};

struct UiDrawList {
  std::vector<StreamVertex> vertices;  // viewport pixels from the bottom left, y up
  std::vector<uint32_t> indices;       // six a quad
  std::vector<UiDrawBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace engine
