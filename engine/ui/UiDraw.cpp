#include "engine/ui/internal/UiDraw.h"

#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/internal/CanvasItems.h"

namespace engine {

namespace {

// Rounds outwards so that partly covered edge pixels stay visible: x from 10.4 to 20.2 gives x0 10
// and width 11. An inverted rect gets size 0, which the caller skips.
RectInt ScissorFor(const Canvas& canvas, const Rect& clip) {
  Vec2 lo = canvas.CanvasToScreen(clip.min()), hi = canvas.CanvasToScreen(clip.max());
  int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
  int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether an item draws anything, and the scissor it draws in.
bool Draws(const CanvasItem& item, const UiVertexList& mesh, const Texture* texture,
           const Canvas& canvas, std::optional<RectInt>& clip) {
  if (mesh.size() < 4) return false;
  if (item.clipped &&
      !item.clip.Overlaps(TransformedBounds(item.matrix, item.drawable->meshBounds()))) {
    return false;
  }
  if (!texture) return false;
  if (item.clipped) {
    clip = ScissorFor(canvas, item.clip);
    if (clip->width == 0 || clip->height == 0) return false;
  }
  return true;
}

// Bit for bit, so a reused quad is exactly the one that would be made.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The mesh's visible quads moved to viewport pixels and tinted.
void MakeQuads(const CanvasItem& item, const UiVertexList& mesh, float scale, Vec2 half, Color tint,
               std::vector<StreamVertex>& out) {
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
    out.insert(out.end(), v, v + 4);
  }
}

}  // namespace

bool UiDrawBuilder::Same(const Key& a, const Key& b) {
  return a.drawable == b.drawable && a.meshVersion == b.meshVersion && a.canvas == b.canvas &&
         a.texture == b.texture && a.clipped == b.clipped && SameBits(a.scale, b.scale) &&
         SameBits(a.half, b.half) && SameBits(a.tint, b.tint) && SameBits(a.matrix, b.matrix) &&
         (!a.clipped || SameBits(a.clip, b.clip));
}

void UiDrawBuilder::Build(const std::vector<CanvasFrame>& frames, bool itemsKept, UiDrawList& out) {
  // First every mesh, in drawing order (a text may bake glyphs and grow the atlas).
  pending_.clear();
  for (const CanvasFrame& f : frames) {
    for (const CanvasItem& item : f.items) {
      UiDrawable& g = *item.drawable;
      const UiVertexList& mesh = g.GetMesh(item.rect);
      pending_.push_back({&item, &mesh, &g.mainTexture(), false});
    }
  }
  if (itemsKept && pending_.size() == drawn_.size()) {
    // The same items where they were: only a mesh, a tint or a texture can differ.
    changed_.clear();
    for (size_t i = 0; i < pending_.size(); ++i) {
      const Key& key = drawn_[i].key;
      const UiDrawable& g = *pending_[i].item->drawable;
      if (key.drawable != &g) {
        itemsKept = false;
        break;
      }
      if (key.meshVersion != g.meshVersion() || !SameBits(key.tint, g.tint()) ||
          key.texture != pending_[i].texture->get()) {
        changed_.push_back(i);
      }
    }
    // `out` is last frame's list, or rewritten where it changed.
    if (itemsKept && (changed_.empty() || Rewrite(out))) return;
  }

  // Then whether anything differs from last frame.
  nextDrawn_.resize(pending_.size());
  bool changed = pending_.size() != drawn_.size();
  size_t index = 0;
  for (const CanvasFrame& f : frames) {
    const float scale = f.canvas->scaleFactor();
    const Vec2 half = f.canvas->size() * 0.5f;
    for (const CanvasItem& item : f.items) {
      UiDrawable& g = *item.drawable;
      Drawn& d = nextDrawn_[index];
      d.key.drawable = &g;
      d.key.meshVersion = g.meshVersion();
      d.key.canvas = f.canvas;
      d.key.texture = pending_[index].texture->get();
      d.key.scale = scale;
      d.key.half = half;
      d.key.tint = g.tint();
      d.key.matrix = item.matrix;
      d.key.clipped = item.clipped;
      d.key.clip = item.clipped ? item.clip : Rect{};
      const bool same = index < drawn_.size() && drawn_[index].alive.Get() == &g;
      const bool reuse = same && Same(drawn_[index].key, d.key);
      changed = changed || !reuse;
      // The handle moves on when the place keeps its drawable (no count to touch).
      if (same) {
        d.alive = std::move(drawn_[index].alive);
      } else if (d.alive.Get() != &g) {
        d.alive.Reset(&g);
      }
      pending_[index].reuse = reuse;
      if (reuse) {
        d.firstVertex = drawn_[index].firstVertex;
        d.vertexCount = drawn_[index].vertexCount;
      }
      ++index;
    }
  }
  if (!changed) {  // `out` is last frame's list
    std::swap(drawn_, nextDrawn_);
    return;
  }

  out.Clear();
  nextQuads_.clear();
  for (size_t i = 0; i < pending_.size(); ++i) AppendItem(nextDrawn_[i].key, pending_[i], i, out);
  if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
  std::swap(drawn_, nextDrawn_);
  std::swap(quads_, nextQuads_);
}

bool UiDrawBuilder::Rewrite(UiDrawList& out) {
  // The items are last build's, so each one's quads lie at the same place in quads_ and in
  // `out` (which holds quads_ in order); an item that makes as many quads as before, in the
  // same texture, leaves the batches and indices as they are.
  rewritten_.clear();
  for (size_t i : changed_) {
    const Pending& p = pending_[i];
    const Key& key = drawn_[i].key;
    const Texture* texture = p.texture->get();
    if (texture != key.texture) return false;
    const size_t before = rewritten_.size();
    std::optional<RectInt> clip;
    if (Draws(*p.item, *p.mesh, texture, *key.canvas, clip)) {
      MakeQuads(*p.item, *p.mesh, key.scale, key.half, p.item->drawable->tint(), rewritten_);
    }
    if (rewritten_.size() - before != drawn_[i].vertexCount) return false;
  }
  const StreamVertex* from = rewritten_.data();
  for (size_t i : changed_) {
    Drawn& d = drawn_[i];
    std::copy(from, from + d.vertexCount, quads_.begin() + d.firstVertex);
    std::copy(from, from + d.vertexCount, out.vertices.begin() + d.firstVertex);
    from += d.vertexCount;
    const UiDrawable& g = *pending_[i].item->drawable;
    d.key.meshVersion = g.meshVersion();
    d.key.tint = g.tint();
  }
  return true;
}

void UiDrawBuilder::AppendItem(const Key& key, const Pending& pending, size_t index,
                               UiDrawList& out) {
  Drawn& d = nextDrawn_[index];
  d.firstVertex = static_cast<uint32_t>(nextQuads_.size());
  d.vertexCount = 0;
  const CanvasItem& item = *pending.item;
  const std::shared_ptr<Texture>& texture = *pending.texture;
  std::optional<RectInt> clip;
  if (!Draws(item, *pending.mesh, texture.get(), *key.canvas, clip)) return;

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
  if (pending.reuse) {
    const Drawn& before = drawn_[index];
    nextQuads_.insert(nextQuads_.end(), quads_.begin() + before.firstVertex,
                      quads_.begin() + before.firstVertex + before.vertexCount);
  } else {
    MakeQuads(item, *pending.mesh, key.scale, key.half, key.tint, nextQuads_);
  }
  d.vertexCount = static_cast<uint32_t>(nextQuads_.size()) - d.firstVertex;

  UiDrawBatch& batch = out.batches.back();
  out.vertices.insert(out.vertices.end(), nextQuads_.begin() + d.firstVertex, nextQuads_.end());
  for (uint32_t q = 0; q < d.vertexCount; q += 4) {
    const uint32_t base =
        static_cast<uint32_t>(out.vertices.size()) - d.vertexCount + q - batch.firstVertex;
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
  }
  batch.vertexCount += d.vertexCount;
  batch.indexCount += d.vertexCount / 4 * 6;
}

}  // namespace engine
