#pragma once
// A line or lines of text in one font, size, alignment and colour. A line longer than the rect
// runs past it unless the text is set to fit (TextFit::ShrinkOrWrap: broken at spaces, then
// made smaller). Each visible character is one quad of the mesh.
#include <string>

#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

class Font;

class Text : public Cloneable<Text, UiDrawable> {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return style_.fontSize; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return style_.alignment; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float s);
  TextFit fit() const { return style_.fit; }
  void SetFit(TextFit fit);
  // The scene's interface font unless another one is set.
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);

  // Width of the widest line and height of the lines, in canvas units.
  Vec2 preferredSize() const;
  // The text as it is laid out in its rect now: its lines, its size and whether it fits.
  FittedText Fitted() const;

  void OnCreate() override;
  const std::shared_ptr<Texture>& mainTexture() const override;

 protected:
  void BuildQuads(UiVertexList& out, const Rect& rect) override;

 private:
  // What the last mesh was laid out from. A rebuild that changes nothing but the colour (a
  // blinking or fading text) keeps that layout's quads, and the next such rebuild copies them
  // and writes the colour instead of laying the text out again.
  struct Layout {
    bool built = false;
    std::string text;
    TextStyle style;  // its colour left out
    Rect rect;
    const Font* font = nullptr;
    IntRect texture;  // the size the texture coordinates were worked out for
    bool kept = false;
    UiVertexList quads;
  };
  bool SameLayout(const Rect& rect, IntRect texture) const;

  std::string text_;
  TextStyle style_;
  std::shared_ptr<Font> font_;
  Layout layout_;
};

}  // namespace engine
