/*
 * Holds a string, its style and its font, and turns them into quads when asked. The setters ask
 * for a rebuild, and all but SetFont skip it when nothing changes. BuildQuads then compares its
 * input with layout_, the record of the last layout, to choose between laying the text out and
 * recolouring kept quads.
 */
#include "engine/ui/Text.h"

#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::OnCreate() {
  UiDrawable::OnCreate();
  // A font that is already set stays; the default only fills the gap.
  if (!font_) font_ = scene().System<UiSystem>().defaultFont();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  MarkForRebuild();
}

void Text::SetFontSize(float size) {
  if (size == style_.fontSize) return;
  style_.fontSize = size;
  MarkForRebuild();
}

void Text::SetAlignment(TextAnchor a) {
  if (a == style_.alignment) return;
  style_.alignment = a;
  MarkForRebuild();
}

void Text::SetLineSpacing(float s) {
  if (s == style_.lineSpacing) return;
  style_.lineSpacing = s;
  MarkForRebuild();
}

void Text::SetFit(TextFit fit) {
  if (fit == style_.fit) return;
  style_.fit = fit;
  MarkForRebuild();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  // SameLayout compares fonts by address, and a new font may sit where a freed one was, so the
  // record is dropped outright.
  layout_.built = false;
  MarkForRebuild();
}

Vec2 Text::preferredSize() const {
  return font_ ? MeasureText(*font_, text_, style_.fontSize, style_.lineSpacing) : Vec2(0.0f);
}

FittedText Text::Fitted() const {
  if (!font_) return {text_, style_.fontSize, true};
  UiRect* rt = uiRect();
  return FitText(*font_, text_, style_, rt ? rt->rect().size() : Vec2(0.0f));
}

const std::shared_ptr<Texture>& Text::mainTexture() const {
  // The result is a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<Texture> kNone;
  return font_ ? font_->texture() : kNone;
}

namespace {

IntRect SizeOf(const Texture& t) { return {0, 0, t.width(), t.height()}; }

}  // namespace

// Colour is left out on purpose, since kept quads can be recoloured. The texture size counts
// because coordinates are fractions of it: row 512 is 0.5 of 1024 rows but 0.25 of 2048.
bool Text::SameLayout(const Rect& rect, IntRect texture) const {
  const TextStyle& a = layout_.style;
  return layout_.built && layout_.font == font_.get() && layout_.rect == rect &&
         layout_.texture == texture && a.fontSize == style_.fontSize &&
         a.alignment == style_.alignment && a.lineSpacing == style_.lineSpacing &&
         a.fit == style_.fit && layout_.text == text_;
}

void Text::BuildQuads(UiVertexList& out, const Rect& rect) {
  if (!font_) return;
  TextStyle style = style_;
  style.color = color();
  // Every glyph of a text laid out before is baked, so the texture is the size it was then.
  const bool same = SameLayout(rect, SizeOf(*font_->texture()));
  // `out` may already hold other vertices; only those from here on belong to this text.
  const size_t first = out.size();
  if (same && layout_.kept) {
    // The layout gives every vertex the one colour.
    const Rgba8 c = style.color.ToRgba8();
    out.insert(out.end(), layout_.quads.begin(), layout_.quads.end());
    for (size_t i = first; i < out.size(); ++i) out[i].color = c;
    return;
  }
  BuildTextMesh(*font_, text_, style, rect, out);
  // Quads are kept from the second build with the same layout: the first records the input, the
  // second lays out again and stores, the third copies. A text that changes every time never pays
  // for the copy.
  if (same) {
    layout_.kept = true;
    layout_.quads.assign(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    return;
  }
  layout_.built = true;
  layout_.text = text_;
  layout_.style = style_;
  layout_.rect = rect;
  layout_.font = font_.get();
  // Read after the mesh is built, as baking its glyphs may have grown the texture.
  layout_.texture = SizeOf(*font_->texture());
  layout_.kept = false;
  layout_.quads = {};
}

}  // namespace engine
