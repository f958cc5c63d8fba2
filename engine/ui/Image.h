#pragma once
// A picture: a sprite, or a plain colour when it has none, times its colour. Sliced images
// keep the sprite's border unstretched (rounded panels and buttons at any size).
#include "engine/ui/UiDrawable.h"

namespace engine {

class Image : public Cloneable<Image, UiDrawable> {
 public:
  enum class Type { Simple, Sliced };

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s);
  Type type() const { return type_; }
  void SetType(Type t);
  // Canvas units per sprite pixel of a sliced border.
  float borderScale() const { return borderScale_; }
  void SetBorderScale(float s);

  const std::shared_ptr<Texture>& mainTexture() const override;

 protected:
  void BuildQuads(UiVertexList& out, const Rect& rect) override;

 private:
  const Sprite& DrawnSprite() const;
  Sprite sprite_;
  Type type_ = Type::Simple;
  float borderScale_ = 1.0f;
};

// Appends one quad (top-left, top-right, bottom-right, bottom-left) from `lo` to `hi` with
// texture coordinates `uvLo` (bottom left) to `uvHi` (top right).
void AddQuad(UiVertexList& out, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Rgba8 color);

}  // namespace engine
