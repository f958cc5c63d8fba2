#pragma once
// A TrueType font (stb_truetype). Metrics come straight from the font file, so text measures
// the same with and without a GPU. Glyphs are baked on first use as distance fields into the
// scene's sprite atlas; one bake serves every size. The build bakes the usual glyphs beside the
// font file (GlyphBake.h); those are copied instead of computed.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/internal/GlyphBake.h"

namespace engine {

class SpriteAtlas;

struct Glyph {
  bool hasImage = false;  // false for blanks such as the space
  IntRect atlasRect;      // the distance field in the atlas
  Vec2 boxMin{0.0f};      // the quad around the pen point on the baseline, in ems, y up
  Vec2 boxMax{0.0f};
};

class Font {
 public:
  // Reads the font file; on failure returns nullptr and says why (and where) in `error`. Its
  // glyph bake is read from `bakePath`, by default beside the font (BakePathFor).
  static std::shared_ptr<Font> Load(const std::string& path, std::shared_ptr<SpriteAtlas> atlas,
                                    std::string* error, const std::string& bakePath = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // Vertical metrics in ems (fractions of the font size); descent is negative.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  // Horizontal advance of a character, and the kerning between two, in ems.
  float Advance(uint32_t codepoint) const;
  float Kerning(uint32_t left, uint32_t right) const;
  // Whether the font has a glyph of its own for the character (else it draws the missing box).
  bool Covers(uint32_t codepoint) const;
  // The baked glyph (baking it now if needed).
  const Glyph& GetGlyph(uint32_t codepoint);
  const std::shared_ptr<Texture>& texture() const;

  // The distance fields of these codepoints as a bake file for this font (the build's step).
  std::vector<uint8_t> BakeGlyphs(std::span<const uint32_t> codepoints) const;
  // Where the build keeps a font file's bake: the same name with ".glyphs".
  static std::string BakePathFor(const std::string& fontPath);
  // How many glyphs came with the bake (0 without one).
  size_t bakedGlyphs() const { return bake_ ? bake_->size() : 0; }
  // Whether the bake holds the character's glyph.
  bool IsBaked(uint32_t codepoint) const { return bake_ && bake_->Find(codepoint); }

  // Bake size and distance range of the glyph images.
  static constexpr float kBakePixels = 48.0f;
  static constexpr int kBakePadding = 6;

 private:
  Font() = default;
  BakedGlyph RenderGlyph(uint32_t codepoint) const;
  GlyphBakeKey BakeKey() const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::shared_ptr<SpriteAtlas> atlas_;
  std::shared_ptr<const GlyphBake> bake_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
