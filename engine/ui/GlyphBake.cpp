/*
 * Writes and reads the file that holds a font's precomputed distance fields. Encode puts a header
 * with the version, key and glyph count before the glyphs, each of which is five 32-bit numbers
 * followed by width x height bytes, and then seals the whole. Decode reads the same order back and
 * takes all or nothing: the first mismatch returns nullptr with a reason in `error`.
 */
#include "engine/ui/internal/GlyphBake.h"

#include "engine/ui/internal/BakeFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'F', 'L', 'G', 'L', 'Y', 'P', 'H', 'S'};
// Raise this whenever Encode's layout changes; Decode refuses any other number.
constexpr uint32_t kVersion = 1;

}  // namespace

using bakefile::PutU32;

std::vector<uint8_t> GlyphBake::Encode() const {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutU32(out, kVersion);
  PutU32(out, key_.bakePixels);
  PutU32(out, key_.padding);
  PutU32(out, key_.fontSize);
  PutU32(out, key_.fontTag);
  PutU32(out, static_cast<uint32_t>(glyphs_.size()));
  for (const auto& [cp, g] : glyphs_) {
    PutU32(out, cp);
    PutU32(out, static_cast<uint32_t>(g.width));
    PutU32(out, static_cast<uint32_t>(g.height));
    // Offsets can be negative: -36 is stored as 4294967260, and Decode's cast to int32_t brings it
    // back.
    PutU32(out, static_cast<uint32_t>(g.xoff));
    PutU32(out, static_cast<uint32_t>(g.yoff));
    out.insert(out.end(), g.distance.begin(), g.distance.end());
  }
  bakefile::Seal(out);
  return out;
}

std::shared_ptr<GlyphBake> GlyphBake::Decode(std::span<const uint8_t> bytes,
                                             const GlyphBakeKey& expected, std::string& error) {
  bakefile::Cursor in;
  if (!bakefile::OpenSealed(bytes, kMagic, 28, "glyph bake", in, error)) return nullptr;
  uint32_t version = 0, count = 0;
  GlyphBakeKey key;
  in.U32(version);
  in.U32(key.bakePixels);
  in.U32(key.padding);
  in.U32(key.fontSize);
  in.U32(key.fontTag);
  in.U32(count);
  if (version != kVersion) {
    error = "version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
    return nullptr;
  }
  // Fields baked at another size or padding, or from another font, would be drawn at the wrong
  // scale or show the wrong shapes.
  if (!(key == expected)) {
    error = "baked for another font file or other bake settings";
    return nullptr;
  }
  if (count > kMaxGlyphs) {
    error = std::to_string(count) + " glyphs, more than " + std::to_string(kMaxGlyphs);
    return nullptr;
  }
  std::map<uint32_t, BakedGlyph> glyphs;
  for (uint32_t i = 0; i < count; ++i) {
    std::string where = "glyph " + std::to_string(i + 1);
    uint32_t cp = 0, w = 0, h = 0, xoff = 0, yoff = 0;
    const uint8_t* distance = nullptr;
    if (!in.U32(cp) || !in.U32(w) || !in.U32(h) || !in.U32(xoff) || !in.U32(yoff)) {
      error = where + ": cut off";
      return nullptr;
    }
    // Bounds both sides before they are multiplied. A blank glyph is 0 x 0; a size such as 0 x 12
    // is refused.
    if (w > kMaxSide || h > kMaxSide || (w == 0) != (h == 0)) {
      error = where + ": a size of " + std::to_string(w) + " x " + std::to_string(h);
      return nullptr;
    }
    if (!in.Take(static_cast<size_t>(w) * h, distance)) {
      error = where + ": its distances are cut off";
      return nullptr;
    }
    BakedGlyph g{static_cast<int>(w),
                 static_cast<int>(h),
                 static_cast<int32_t>(xoff),
                 static_cast<int32_t>(yoff),
                 {distance, distance + static_cast<size_t>(w) * h}};
    if (!glyphs.emplace(cp, std::move(g)).second) {
      error = where + ": codepoint " + std::to_string(cp) + " twice";
      return nullptr;
    }
  }
  // Leftover bytes mean that the count and the content disagree.
  if (!in.AtEnd()) {
    error = std::to_string(in.bytes.size() - in.at) + " bytes after the last glyph";
    return nullptr;
  }
  return std::make_shared<GlyphBake>(key, std::move(glyphs));
}

// The result points into this bake and must not outlive it.
const BakedGlyph* GlyphBake::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
