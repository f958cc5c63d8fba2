#pragma once
// Pictures painted in code, baked once by the build into one file so that a start copies their
// pixels instead of painting them. A recipe names a picture and says how to paint it; a bake
// holds the painted pixels by name. Pictures a bake lacks (or holds at another size) are
// painted when asked for, so a missing bake only costs time.
//
// File: "FLSPRITE", u32 version, u32 count, then per picture u32 name length, the name, u32
// width, u32 height and width x height premultiplied RGBA pixels (rows from the top); last a
// u32 CRC-32 of everything before it. Integers are little-endian.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/internal/AssetTraits.h"
#include "engine/render/Pixmap.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ShapePainter;

struct SpriteRecipe {
  std::string name;
  int width = 0;
  int height = 0;
  std::function<void(ShapePainter&)> paint;
  Vec4 border{0.0f};  // for sliced images
};

class SpriteBake {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr size_t kMaxPictures = 4096;

  // Paints every recipe into a picture of its own.
  static SpriteBake Paint(std::span<const SpriteRecipe> recipes);
  // Paints one recipe as the atlas would hold it.
  static Pixmap PaintOne(const SpriteRecipe& recipe);

  std::vector<uint8_t> Encode() const;
  // Empty with the reason in `error` for bytes that are not a whole, undamaged bake.
  static std::shared_ptr<SpriteBake> Decode(std::span<const uint8_t> bytes, std::string& error);

  // The picture baked under `name` when it has exactly this size; nullptr otherwise.
  const Pixmap* Find(std::string_view name, int width, int height) const;
  size_t size() const { return pictures_.size(); }

 private:
  struct Picture {
    std::string name;
    Pixmap pixels;
  };
  std::vector<Picture> pictures_;
};

template <>
struct AssetTraits<SpriteBake> {
  static constexpr std::array<std::string_view, 1> kExtensions{".sprites"};
  static std::shared_ptr<SpriteBake> Decode(AssetFile& file, std::string& error) {
    return SpriteBake::Decode(file.bytes, error);
  }
};

}  // namespace engine
