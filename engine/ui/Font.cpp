#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 1.0f;  // font units to ems
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::shared_ptr<SpriteAtlas> atlas,
                                 std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the font file \"" + path + "\"";
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  Impl& impl = *font->impl_;
  impl.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
  if (impl.data.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
    if (error) *error = "\"" + path + "\" is not a TrueType font";
    return nullptr;
  }
  impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
  font->ascent_ = ascent * impl.emScale;
  font->descent_ = descent * impl.emScale;
  font->lineGap_ = gap * impl.emScale;
  font->path_ = path;
  font->atlas_ = std::move(atlas);
  return font;
}

float Font::Advance(uint32_t cp) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &bearing);
  return advance * impl_->emScale;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                       static_cast<int>(right)) *
         impl_->emScale;
}

const std::shared_ptr<Texture>& Font::texture() const { return atlas_->texture(); }

const Glyph& Font::GetGlyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  const float scale = impl_->emScale * kBakePixels;
  const unsigned char onEdge = 128;
  const float distScale = static_cast<float>(onEdge) / kBakePadding;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale, static_cast<int>(cp),
                                             kBakePadding, onEdge, distScale, &w, &h, &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    if (std::optional<IntRect> r = atlas_->Allocate(w, h)) {
      Pixmap& tex = atlas_->pixels();
      for (int y = 0; y < h; ++y) {
        uint8_t* row = PixelAt(tex, r->x, r->y + y);
        for (int x = 0; x < w; ++x) {
          row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
          row[x * 4 + 3] = sdf[y * w + x];
        }
      }
      atlas_->Changed();
      g.hasImage = true;
      g.atlasRect = *r;
      // stb measures y downwards from the baseline.
      g.boxMin = Vec2(xoff, -(yoff + h)) / kBakePixels;
      g.boxMax = Vec2(xoff + w, -yoff) / kBakePixels;
    }
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  return glyphs_.emplace(cp, g).first->second;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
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
