#pragma once
// A font's glyph distance fields baked once by the build, beside the font file (X.ttf ->
// X.glyphs), so a start copies them into the atlas instead of computing them. Glyphs the bake
// lacks are computed when first used, as without a bake.
//
// File: "FLGLYPHS", u32 version, u32 bake pixels, u32 padding, u32 font size, u32 font tag (a
// CRC-32 of the font's table directory, which holds every table's checksum), u32 count, then per
// glyph u32 codepoint, u32 width, u32 height, i32 x offset, i32 y offset and width x height
// distance bytes; last a u32 CRC-32 of everything before it. Integers are little-endian.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct BakedGlyph {
  int width = 0, height = 0;  // 0 x 0: a blank (the space)
  int xoff = 0, yoff = 0;     // from the pen point, y down, in bake pixels
  std::vector<uint8_t> distance;
};

// Which font and which bake settings a bake was made for; a bake for another is not used.
struct GlyphBakeKey {
  uint32_t bakePixels = 0;
  uint32_t padding = 0;
  uint32_t fontSize = 0;
  uint32_t fontTag = 0;
  bool operator==(const GlyphBakeKey&) const = default;
};

class GlyphBake {
 public:
  static constexpr int kMaxSide = 1024;
  static constexpr size_t kMaxGlyphs = 65536;

  GlyphBake(GlyphBakeKey key, std::map<uint32_t, BakedGlyph> glyphs)
      : key_(key), glyphs_(std::move(glyphs)) {}

  std::vector<uint8_t> Encode() const;
  // Empty with the reason in `error` for bytes that are not a whole bake, or one made for
  // another font or other settings than `expected`.
  static std::shared_ptr<GlyphBake> Decode(std::span<const uint8_t> bytes,
                                           const GlyphBakeKey& expected, std::string& error);

  const BakedGlyph* Find(uint32_t codepoint) const;
  size_t size() const { return glyphs_.size(); }

 private:
  GlyphBakeKey key_;
  std::map<uint32_t, BakedGlyph> glyphs_;
};

}  // namespace engine
