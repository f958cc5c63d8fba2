#include "engine/ui/Text.h"

#include "engine/core/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::OnCreate() {
  UiDrawable::OnCreate();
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
  static const std::shared_ptr<Texture> kNone;
  return font_ ? font_->texture() : kNone;
}

void Text::BuildQuads(UiVertexList& out, const Rect& rect) {
  if (!font_) return;
  TextStyle style = style_;
  style.color = color();
  BuildTextMesh(*font_, text_, style, rect, out);
}

}  // namespace engine
