#include "engine/ui/SpriteBake.h"

#include <cstring>

#include "engine/resources/Crc32.h"
#include "engine/ui/ShapePainter.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'F', 'L', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr uint32_t kVersion = 1;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads forward through the bytes; every read checks what is left.
struct Cursor {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool Take(size_t n, const uint8_t*& p) {
    if (bytes.size() - at < n) return false;
    p = bytes.data() + at;
    at += n;
    return true;
  }
  bool U32(uint32_t& v) {
    const uint8_t* p = nullptr;
    if (!Take(4, p)) return false;
    v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return true;
  }
};

}  // namespace

Pixmap SpriteBake::PaintOne(const SpriteRecipe& recipe) {
  Pixmap pixels(recipe.width, recipe.height);
  ShapePainter painter(pixels, {0, 0, recipe.width, recipe.height});
  if (recipe.paint) recipe.paint(painter);
  return pixels;
}

SpriteBake SpriteBake::Paint(std::span<const SpriteRecipe> recipes) {
  SpriteBake bake;
  for (const SpriteRecipe& r : recipes) bake.pictures_.push_back({r.name, PaintOne(r)});
  return bake;
}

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
  PutU32(out, Crc32(out.data(), out.size()));
  return out;
}

std::shared_ptr<SpriteBake> SpriteBake::Decode(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < sizeof(kMagic) + 12 || std::memcmp(bytes.data(), kMagic, sizeof(kMagic))) {
    error = "not a sprite bake (no FLSPRITE header)";
    return nullptr;
  }
  Cursor tail{bytes, bytes.size() - 4};
  uint32_t crc = 0;
  tail.U32(crc);
  if (Crc32(bytes.data(), bytes.size() - 4) != crc) {
    error = "the checksum does not match: the file is damaged or cut off";
    return nullptr;
  }
  Cursor in{bytes.first(bytes.size() - 4), sizeof(kMagic)};
  uint32_t version = 0, count = 0;
  in.U32(version);
  in.U32(count);
  if (version != kVersion) {
    error = "version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
    return nullptr;
  }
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
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
      error = where + ": a size of " + std::to_string(w) + " x " + std::to_string(h);
      return nullptr;
    }
    if (!in.Take(static_cast<size_t>(w) * h * 4, pixels)) {
      error = where + ": its pixels are cut off";
      return nullptr;
    }
    Picture p{std::string(reinterpret_cast<const char*>(name), nameLength), {}};
    p.pixels.width = static_cast<int>(w);
    p.pixels.height = static_cast<int>(h);
    p.pixels.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    bake->pictures_.push_back(std::move(p));
  }
  if (in.at != in.bytes.size()) {
    error = std::to_string(in.bytes.size() - in.at) + " bytes after the last picture";
    return nullptr;
  }
  return bake;
}

const Pixmap* SpriteBake::Find(std::string_view name, int width, int height) const {
  for (const Picture& p : pictures_) {
    if (p.name == name) {
      return p.pixels.width == width && p.pixels.height == height ? &p.pixels : nullptr;
    }
  }
  return nullptr;
}

}  // namespace engine
