#pragma once
// The seam between the UI and the GPU. Each frame the UI turns its shown canvases into one
// draw list (screen-pixel vertices, batches by texture and clip rect) and hands it to a
// renderer: the OpenGL ES 3.0 one in a window, the null one headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct UiDrawVertex {
  Vec2 position;  // screen pixels from the bottom left, y up
  Vec2 uv;
  Color32 color;               // straight alpha; the shader premultiplies
  float distanceField = 0.0f;  // 1: uv points into a glyph's distance field
};

struct UiDrawBatch {
  std::shared_ptr<Bitmap> texture;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  IntRect scissor;  // screen pixels, y from the bottom, when clipped
};

struct UiDrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<UiDrawVertex> vertices;
  std::vector<uint32_t> indices;  // six a quad
  std::vector<UiDrawBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  virtual void Draw(const UiDrawList& list) = 0;
};

class NullUiRenderer final : public UiRenderer {
 public:
  void Draw(const UiDrawList&) override {}
};

// The OpenGL ES 3.0 renderer; needs a current context. nullptr, with the reason, on failure.
std::unique_ptr<UiRenderer> CreateGlUiRenderer(std::string* error);

}  // namespace engine
