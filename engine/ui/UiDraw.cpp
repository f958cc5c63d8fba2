#include "engine/ui/internal/UiDraw.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/internal/CanvasItems.h"

namespace engine {

namespace {

RectInt ScissorFor(const Canvas& canvas, const Rect& clip) {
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
    UiDrawable& g = *item.drawable;
    const UiVertexList& mesh = g.GetMesh(item.rect);
    if (mesh.size() < 4) continue;
    if (item.clipped && !item.clip.Overlaps(TransformedBounds(item.matrix, g.meshBounds()))) {
      continue;
    }
    std::shared_ptr<Texture> texture = g.mainTexture();
    if (!texture) continue;
    const Color tint = g.tint();
    std::optional<RectInt> clip;
    if (item.clipped) {
      clip = ScissorFor(canvas, item.clip);
      if (clip->width == 0 || clip->height == 0) continue;
    }

    // A new batch unless the last one has the same texture and clip.
    if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
    if (out.batches.empty() || out.batches.back().texture != texture ||
        out.batches.back().clip != clip) {
      UiDrawBatch b;
      b.texture = texture;
      b.firstVertex = static_cast<uint32_t>(out.vertices.size());
      b.firstIndex = static_cast<uint32_t>(out.indices.size());
      b.clip = clip;
      out.batches.push_back(b);
    }
    UiDrawBatch& batch = out.batches.back();
    for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
      StreamVertex v[4];
      Vec2 lo(1e30f), hi(-1e30f);
      bool visible = false;
      for (int k = 0; k < 4; ++k) {
        const UiVertex& src = mesh[q + k];
        Vec2 c(item.matrix * Vec4(src.position, 1.0f));
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        v[k].position = Vec3((c + half) * scale, 0.0f);
        v[k].uv = src.uv0;
        if (src.uv1.x > 0.5f) v[k].uv.x += kDistanceFieldUvShift;
        v[k].color = src.color * tint;
        visible = visible || v[k].color.a > 0;
      }
      // Fully transparent quads and quads outside the clip cost nothing to skip.
      if (!visible || (item.clipped && !item.clip.Overlaps(Rect::MinMax(lo, hi)))) continue;
      uint32_t base = static_cast<uint32_t>(out.vertices.size()) - batch.firstVertex;
      out.vertices.insert(out.vertices.end(), v, v + 4);
      for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
      batch.vertexCount += 4;
      batch.indexCount += 6;
    }
  }
}

void FinishDrawList(UiDrawList& out) {
  if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
}

}  // namespace engine
