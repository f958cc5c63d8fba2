/*
 * Loads a TrueType font, answers its metrics in ems and puts glyphs as distance fields into a
 * sprite atlas when they are first asked for. Load opens the font file and then looks for a bake
 * whose key matches it; GetGlyph takes a glyph from that bake or computes it, copies it into the
 * atlas and remembers the result. BakeGlyphs uses the same RenderGlyph, so both routes give the
 * same kind of image. DecodeUtf8 turns text into the codepoints the glyph functions take.
 */
#include "engine/ui/Font.h"

// stb is header-only: its font rasteriser is compiled here, its one user.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <filesystem>
#include <map>
#include <memory>
#include <span>

#include "engine/assets/Crc32.h"
#include "engine/assets/internal/AssetLoading.h"
#include "engine/core/internal/MappedFile.h"
#include "engine/log/Log.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

struct Font::Impl {
  // The font file's bytes: mapped on the desktop, so only the tables read are ever loaded
  // (with a glyph bake, the outlines mostly are not); read whole where there is no mapping.
  std::span<const unsigned char> data;
  // One of these two holds the bytes that `data` views. The stb font info points into the same
  // bytes, so they must stay in place as long as the font lives.
  MappedFile mapped;
  std::vector<unsigned char> copy;
  stbtt_fontinfo info{};
  float emScale = 1.0f;  // font units to ems
  uint32_t tag = 0;      // CRC-32 of the table directory
};

namespace {

// The value stored for a point exactly on the outline; inside is higher, outside lower.
const unsigned char kOnEdge = 128;

// The table directory lists every table with its checksum, so it tells font files apart.
uint32_t FontTag(std::span<const unsigned char> data, int offset) {
  size_t at = static_cast<size_t>(offset);
  if (data.size() < at + 12) return 0;
  // The table count is a big-endian 16-bit number. After a 12-byte header come 16 bytes per table,
  // so 10 tables make 172 bytes. A directory that runs past the end of the data gets the tag 0.
  size_t tables = static_cast<size_t>(data[at + 4]) << 8 | data[at + 5];
  size_t size = 12 + 16 * tables;
  return data.size() < at + size ? 0 : Crc32(data.data() + at, size);
}

}  // namespace

// Must stay in this file: deleting the Impl needs its complete type.
Font::~Font() = default;

// Only the font file can make this fail. A missing bake passes silently and an unusable one is
// logged; either way the font works and computes its glyphs.
std::shared_ptr<Font> Font::Load(const std::string& path, std::shared_ptr<SpriteAtlas> atlas,
                                 std::string* error, const std::string& bakeAt) {
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  Impl& impl = *font->impl_;
  // Else one read of the whole file (a byte at a time through the stream was a millisecond a
  // face).
  std::string readError;
  impl.mapped = MapWholeFile(path);
  impl.data = impl.mapped.bytes;
  if (!impl.mapped) {
    if (!detail::ReadWholeFile(path, impl.copy, readError)) {
      if (error) *error = "cannot open the font file \"" + path + "\"";
      return nullptr;
    }
    impl.data = impl.copy;
  }
  int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
  if (impl.data.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
    if (error) *error = "\"" + path + "\" is not a TrueType font";
    return nullptr;
  }
  // With 2048 font units to the em, an ascent of 1638 units becomes about 0.8.
  impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
  font->ascent_ = ascent * impl.emScale;
  font->descent_ = descent * impl.emScale;
  font->lineGap_ = gap * impl.emScale;
  impl.tag = FontTag(impl.data, offset);
  font->path_ = path;
  font->atlas_ = std::move(atlas);
  // The build's bake, when there is one for exactly this font; without it glyphs are computed.
  const std::string bakePath = bakeAt.empty() ? BakePathFor(path) : bakeAt;
  // Mapped too where it can be: its distance fields are copied out as they are decoded.
  std::vector<uint8_t> bytes;
  MappedFile bakeMapping;
  std::span<const unsigned char> bakeBytes;
  std::string bakeError;
  // The text doubles as a flag below: if it is not empty, the bake exists but could not be read.
  // It must therefore start blank.
  readError.clear();
  std::error_code ec;
  auto readBake = [&] {
    bakeMapping = MapWholeFile(bakePath);
    bakeBytes = bakeMapping.bytes;
    if (bakeMapping) return true;
    if (!detail::ReadWholeFile(bakePath, bytes, readError)) return false;
    bakeBytes = bytes;
    return true;
  };
  if (std::filesystem::exists(bakePath, ec) && readBake()) {
    font->bake_ = GlyphBake::Decode(bakeBytes, font->BakeKey(), bakeError);
    if (!font->bake_) {
      log::Warning("font \"{}\": the glyph bake \"{}\" is not used: {}", path, bakePath, bakeError);
    }
  } else if (!readError.empty()) {
    log::Warning("font \"{}\": {}", path, readError);
  }
  return font;
}

// Swaps the last extension, so "Title.ttf" gives "Title.glyphs". Fonts that differ only in
// extension share this path; the key tells whose bake it is.
std::string Font::BakePathFor(const std::string& fontPath) {
  return std::filesystem::path(fontPath).replace_extension(".glyphs").string();
}

// Reads the data size and the tag, so Load has to set both before it decodes a bake.
GlyphBakeKey Font::BakeKey() const {
  return {static_cast<uint32_t>(kBakePixels), static_cast<uint32_t>(kBakePadding),
          static_cast<uint32_t>(impl_->data.size()), impl_->tag};
}

BakedGlyph Font::RenderGlyph(uint32_t cp) const {
  BakedGlyph g;
  const float scale = impl_->emScale * kBakePixels;
  // The value falls by 128 / 6, about 21.3, per pixel, so it reaches 0 at six pixels outside the
  // outline, just where the padding ends.
  const float distScale = static_cast<float>(kOnEdge) / kBakePadding;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf =
      stbtt_GetCodepointSDF(&impl_->info, scale, static_cast<int>(cp), kBakePadding, kOnEdge,
                            distScale, &w, &h, &xoff, &yoff);
  // A character without an outline gives no bitmap and keeps the default BakedGlyph. It is still
  // baked, so a later lookup finds it.
  if (sdf && w > 0 && h > 0) {
    g.width = w;
    g.height = h;
    g.xoff = xoff;
    g.yoff = yoff;
    g.distance.assign(sdf, sdf + static_cast<size_t>(w) * h);
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  return g;
}

// A repeated codepoint is kept once, and the map sorts the glyphs whatever the order of the input.
std::vector<uint8_t> Font::BakeGlyphs(std::span<const uint32_t> codepoints) const {
  std::map<uint32_t, BakedGlyph> glyphs;
  for (uint32_t cp : codepoints) glyphs.emplace(cp, RenderGlyph(cp));
  return GlyphBake(BakeKey(), std::move(glyphs)).Encode();
}

float Font::Advance(uint32_t cp) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &bearing);
  return advance * impl_->emScale;
}

bool Font::Covers(uint32_t codepoint) const {
  // Index 0 is the font's missing-character glyph, which stb returns for a character it cannot
  // map.
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                       static_cast<int>(right)) *
         impl_->emScale;
}

const std::shared_ptr<Texture>& Font::texture() const { return atlas_->texture(); }

// The returned reference survives later calls: growing an unordered_map does not move its
// elements.
const Glyph& Font::GetGlyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  const BakedGlyph* baked = bake_ ? bake_->Find(cp) : nullptr;
  // Declared outside the branch because `baked` may point to it until the pixels are copied.
  BakedGlyph computed;
  if (!baked) {
    computed = RenderGlyph(cp);
    baked = &computed;
  }
  Glyph g;
  const int w = baked->width, h = baked->height;
  if (w > 0 && h > 0) {
    if (std::optional<IntRect> r = atlas_->Allocate(w, h)) {
      Pixmap& tex = atlas_->pixels();
      for (int y = 0; y < h; ++y) {
        uint8_t* row = PixelAt(tex, r->x, r->y + y);
        const uint8_t* distance = &baked->distance[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
          row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
          row[x * 4 + 3] = distance[x];
        }
      }
      atlas_->Changed();
      g.hasImage = true;
      g.atlasRect = *r;
      // stb measures y downwards from the baseline.
      g.boxMin = Vec2(baked->xoff, -(baked->yoff + h)) / kBakePixels;
      g.boxMax = Vec2(baked->xoff + w, -baked->yoff) / kBakePixels;
    }
  }
  return glyphs_.emplace(cp, g).first->second;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow; a stray continuation byte gives
    // -1.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xe  ? 2
                : (c >> 3) == 0x1e ? 3
                                   : -1;
    if (extra < 0) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The shifted mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following
    // bytes. For C3 A9 that is 3, and (3 << 6) | 0x29 gives U+00E9.
    uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok) {
      // Only the lead byte is given up, so the byte that broke the sequence is decoded afresh: C3
      // 41 reads as U+FFFD and then "A".
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine
