/*
 * Paints recipes into named pictures, writes them out as one block of bytes and reads such a block
 * back. Paint keeps the pictures in recipe order and Encode writes them in that order before
 * sealing the result. Decode opens the seal, then checks version, count and sizes before copying
 * pixels, and gives up at the first fault with a reason in `error`. Encode and Decode must agree
 * field by field, so a change of layout needs both changed and a new kVersion.
 */
#include "engine/ui/SpriteBake.h"

#include <cstring>

#include "engine/ui/ShapePainter.h"
#include "engine/ui/internal/BakeFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'F', 'L', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr uint32_t kVersion = 1;

}  // namespace

Pixmap SpriteBake::PaintOne(const SpriteRecipe& recipe) {
  Pixmap pixels(recipe.width, recipe.height);
  ShapePainter painter(pixels, {0, 0, recipe.width, recipe.height});
  // A recipe without a paint function still gives a picture of its size, one the painter never
  // touched.
  if (recipe.paint) recipe.paint(painter);
  return pixels;
}

SpriteBake SpriteBake::Paint(std::span<const SpriteRecipe> recipes) {
  SpriteBake bake;
  for (const SpriteRecipe& r : recipes) bake.pictures_.push_back({r.name, PaintOne(r)});
  return bake;
}

using bakefile::PutU32;

std::vector<uint8_t> SpriteBake::Encode() const {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(pictures_.size()));
  for (const Picture& p : pictures_) {
    PutU32(out, static_cast<uint32_t>(p.name.size()));
    out.insert(out.end(), p.name.begin(), p.name.end());
    PutU32(out, static_cast<uint32_t>(p.pixels.width));
    PutU32(out, static_cast<uint32_t>(p.pixels.height));
    out.insert(out.end(), p.pixels.pixels.begin(), p.pixels.pixels.end());
  }
  // Sealed last, because the checksum covers everything before it.
  bakefile::Seal(out);
  return out;
}

std::shared_ptr<SpriteBake> SpriteBake::Decode(std::span<const uint8_t> bytes, std::string& error) {
  bakefile::Cursor in;
  if (!bakefile::OpenSealed(bytes, kMagic, 8, "sprite bake", in, error)) return nullptr;
  uint32_t version = 0, count = 0;
  in.U32(version);
  in.U32(count);
  if (version != kVersion) {
    error = "version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
    return nullptr;
  }
  // Checked before the loop relies on it: 4096 pictures pass, 4097 are refused.
  if (count > kMaxPictures) {
    error = std::to_string(count) + " pictures, more than " + std::to_string(kMaxPictures);
    return nullptr;
  }
  auto bake = std::make_shared<SpriteBake>();
  for (uint32_t i = 0; i < count; ++i) {
    std::string where = "picture " + std::to_string(i + 1);
    uint32_t nameLength = 0, w = 0, h = 0;
    const uint8_t* name = nullptr;
    const uint8_t* pixels = nullptr;
    if (!in.U32(nameLength) || !in.Take(nameLength, name) || !in.U32(w) || !in.U32(h)) {
      error = where + ": cut off";
      return nullptr;
    }
    // Bounding the sides first keeps the arithmetic below in range: at most 4096 x 4096 x 4 =
    // 67,108,864 bytes, and both casts to int are exact.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
      error = where + ": a size of " + std::to_string(w) + " x " + std::to_string(h);
      return nullptr;
    }
    // The bytes must be there before the picture is sized, so a short file cannot ask for memory
    // it has no pixels for.
    if (!in.Take(static_cast<size_t>(w) * h * 4, pixels)) {
      error = where + ": its pixels are cut off";
      return nullptr;
    }
    Picture p{std::string(reinterpret_cast<const char*>(name), nameLength), {}};
    p.pixels.width = static_cast<int>(w);
    p.pixels.height = static_cast<int>(h);
    // Sized without a value (calloc's zeros), then copied whole: assign would construct the
    // bytes one at a time through the allocator.
    p.pixels.pixels.resize(static_cast<size_t>(w) * h * 4);
    std::memcpy(p.pixels.pixels.data(), pixels, p.pixels.pixels.size());
    bake->pictures_.push_back(std::move(p));
  }
  // Leftover bytes mean the count and the contents disagree, so the whole bake is refused.
  if (!in.AtEnd()) {
    error = std::to_string(in.bytes.size() - in.at) + " bytes after the last picture";
    return nullptr;
  }
  return bake;
}

const Pixmap* SpriteBake::Find(std::string_view name, int width, int height) const {
  for (const Picture& p : pictures_) {
    if (p.name == name) {
      // The first picture of that name decides: at another size the answer is nullptr, and later
      // ones are not looked at. The pointer leads into pictures_, so it lasts only as long as the
      // bake does.
      return p.pixels.width == width && p.pixels.height == height ? &p.pixels : nullptr;
    }
  }
  return nullptr;
}

}  // namespace engine
