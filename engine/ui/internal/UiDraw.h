#pragma once
// Builds the frame's UI draw list, canvas after canvas: the graphics' meshes moved to screen
// pixels and tinted, cut to the clip rects, merged into as few batches as the textures and
// clips allow. Most frames change few widgets, so the builder keeps each item's quads: an item
// whose mesh, place, clip, tint and texture are the same as the item drawn at its place last
// frame copies its quads instead of moving them again, and when no item changed last frame's
// list is kept whole. When the items are last frame's and only some meshes or tints changed,
// their quads are rewritten where they lie, as long as each makes as many as before. Either
// way the list is the one a build from nothing makes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/UiVertex.h"
#include "engine/ui/internal/CanvasItems.h"
#include "engine/ui/internal/UiDrawList.h"

namespace engine {

class Canvas;
class Texture;

class UiDrawBuilder {
 public:
  // Rebuilds `out` (which must be the list this builder made last) for the frames' items.
  // `itemsKept`: the frames are the ones of the last build, their items and canvases as they
  // were then (the layout pass kept them), so only meshes, tints and textures may differ.
  void Build(const std::vector<CanvasFrame>& frames, bool itemsKept, UiDrawList& out);

 private:
  // What an item's quads were made from.
  struct Key {
    const UiDrawable* drawable = nullptr;
    uint64_t meshVersion = 0;
    const Canvas* canvas = nullptr;
    const Texture* texture = nullptr;
    float scale = 0.0f;
    Vec2 half{0.0f};
    Color tint;
    Mat4 matrix{1.0f};
    bool clipped = false;
    Rect clip;
  };
  struct Drawn {
    Key key;
    Handle<UiDrawable> alive;                   // the key's drawable, while it lives
    uint32_t firstVertex = 0, vertexCount = 0;  // in quads_
  };
  struct Pending {
    const CanvasItem* item;
    const UiVertexList* mesh;
    const std::shared_ptr<Texture>* texture;  // the drawable's, for this build
    bool reuse;                               // the quads are those of drawn_ at the same place
  };

  static bool Same(const Key& a, const Key& b);
  // With the items of the last build: rewrites the quads of those whose mesh or tint changed
  // in place. False, with nothing written, when one's texture or number of quads changed.
  bool Rewrite(UiDrawList& out);
  void AppendItem(const Key& key, const Pending& pending, size_t index, UiDrawList& out);

  std::vector<Drawn> drawn_, nextDrawn_;
  std::vector<StreamVertex> quads_, nextQuads_;
  std::vector<Pending> pending_;
  std::vector<size_t> changed_;
  std::vector<StreamVertex> rewritten_;
};

}  // namespace engine
