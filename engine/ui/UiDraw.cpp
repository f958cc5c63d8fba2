#include "engine/ui/UiDraw.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasItems.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

IntRect ScissorFor(const Canvas& canvas, const Rect& clip) {
  Vec2 lo = canvas.CanvasToScreen(clip.min()), hi = canvas.CanvasToScreen(clip.max());
  int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
  int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void AppendCanvas(const Canvas& canvas, const std::vector<CanvasItem>& items, UiDrawList& out) {
  const float scale = canvas.scaleFactor();
  const Vec2 half = canvas.size() * 0.5f;
  for (const CanvasItem& item : items) {
    Graphic& g = *item.graphic;
    const UIVertexList& mesh = g.GetMesh(item.rect);
    if (mesh.size() < 4) continue;
    if (item.clipped && !item.clip.Overlaps(TransformedBounds(item.matrix, g.meshBounds()))) {
      continue;
    }
    std::shared_ptr<Bitmap> texture = g.mainTexture();
    if (!texture) continue;
    const Color tint = g.tint();
    IntRect scissor = item.clipped ? ScissorFor(canvas, item.clip) : IntRect{};
    if (item.clipped && (scissor.width == 0 || scissor.height == 0)) continue;

    // A new batch unless the last one has the same texture and clip.
    if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
    if (out.batches.empty() || out.batches.back().texture != texture ||
        out.batches.back().clipped != item.clipped ||
        (item.clipped && !(out.batches.back().scissor == scissor))) {
      UiDrawBatch b;
      b.texture = texture;
      b.firstIndex = static_cast<uint32_t>(out.indices.size());
      b.clipped = item.clipped;
      b.scissor = scissor;
      out.batches.push_back(b);
    }
    UiDrawBatch& batch = out.batches.back();
    for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
      UiDrawVertex v[4];
      Vec2 lo(1e30f), hi(-1e30f);
      bool visible = false;
      for (int k = 0; k < 4; ++k) {
        const UIVertex& src = mesh[q + k];
        Vec2 c(item.matrix * Vec4(src.position, 1.0f));
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        v[k].position = (c + half) * scale;
        v[k].uv = src.uv0;
        v[k].color = src.color * tint;
        v[k].distanceField = src.uv1.x > 0.5f ? 1.0f : 0.0f;
        visible = visible || v[k].color.a > 0;
      }
      // Fully transparent quads and quads outside the clip cost nothing to skip.
      if (!visible || (item.clipped && !item.clip.Overlaps(Rect::MinMax(lo, hi)))) continue;
      uint32_t base = static_cast<uint32_t>(out.vertices.size());
      out.vertices.insert(out.vertices.end(), v, v + 4);
      for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
      batch.indexCount += 6;
    }
  }
}

void FinishDrawList(UiDrawList& out) {
  if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
}

}  // namespace engine
