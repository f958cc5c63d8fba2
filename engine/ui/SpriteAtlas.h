#pragma once
// One shared texture for the sprites and glyphs of a scene, so that a whole canvas can draw in
// a single batch. Regions are packed on shelves; the picture grows downwards when full (the
// pixels already placed stay where they are, their texture coordinates change). Pixels are
// premultiplied RGBA, kept once: the texture's own picture is painted in place and Upload tells
// it to reach the device at the next draw.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Pixmap.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  // 2048 x 1024 holds the game's pictures and glyphs at once (growing copies the picture).
  explicit SpriteAtlas(int width = 2048, int initialHeight = 1024, int maxHeight = 4096);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The picture to paint into; call Changed() afterwards.
  Pixmap& pixels() { return texture_->pixelsToChange(); }
  void Changed() { dirty_ = true; }
  // Hands changed pixels to the texture (before drawing).
  void Upload();
  // A free region of w x h pixels (cleared to transparent), kept apart from its neighbours;
  // nothing when the atlas is full.
  std::optional<IntRect> Allocate(int w, int h);
  // A small opaque white region for plain-colour images.
  const Sprite& white() const { return white_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  bool Grow(int neededBottom);

  static constexpr int kPadding = 2;
  std::shared_ptr<Texture> texture_;
  bool dirty_ = false;
  int maxHeight_;
  std::vector<Shelf> shelves_;
  int bottom_ = 0;  // first row below the last shelf
  Sprite white_;
};

}  // namespace engine
