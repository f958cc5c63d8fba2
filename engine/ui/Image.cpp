/*
 * Turns an image into quads: one for a simple picture, up to nine for a sliced one. The setters
 * store a value and mark the image for a rebuild, and BuildQuads does the geometry. Texture and
 * quads both go through DrawnSprite, so they agree on the atlas's white sprite when none is set.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void AddQuad(UiVertexList& out, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Rgba8 color) {
  const Vec2 pos[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  const Vec2 uv[4] = {{uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}, {uvLo.x, uvLo.y}};
  for (int k = 0; k < 4; ++k) {
    UiVertex v;
    v.position = Vec3(pos[k], 0.0f);
    v.color = color;
    v.uv0 = uv[k];
    out.push_back(v);
  }
}

void Image::SetSprite(Sprite s) {
  sprite_ = std::move(s);
  MarkForRebuild();
}

void Image::SetType(Type t) {
  if (t == type_) return;
  type_ = t;
  MarkForRebuild();
}

void Image::SetBorderScale(float s) {
  if (s == borderScale_) return;
  borderScale_ = s;
  MarkForRebuild();
}

const Sprite& Image::DrawnSprite() const {
  return sprite_.valid() ? sprite_ : scene().System<UiSystem>().atlas()->white();
}

const std::shared_ptr<Texture>& Image::mainTexture() const { return DrawnSprite().texture; }

void Image::BuildQuads(UiVertexList& out, const Rect& rect) {
  const Sprite& s = DrawnSprite();
  const Rgba8 c = color().ToRgba8();
  Vec4 b = s.border * borderScale_;
  if (type_ == Type::Simple || !sprite_.valid() || b == Vec4(0.0f)) {
    AddQuad(out, rect.min(), rect.max(), s.Uv({0, 0}), s.Uv({1, 1}), c);
    return;
  }
  // Borders shrink together when the rect is smaller than they are.
  float fx = std::min(1.0f, rect.width / std::max(1e-6f, b.x + b.z));
  float fy = std::min(1.0f, rect.height / std::max(1e-6f, b.y + b.w));
  // Borders of 20 and 20 in a rect 30 wide give fx = 0.75, so each takes 15 and the middle column
  // has no width.
  float xs[4] = {rect.xMin(), rect.xMin() + b.x * fx, rect.xMax() - b.z * fx, rect.xMax()};
  float ys[4] = {rect.yMin(), rect.yMin() + b.y * fy, rect.yMax() - b.w * fy, rect.yMax()};
  Vec2 size = s.size();
  // Uses the unscaled border, since borderScale changes the size on the canvas and not the pixels
  // sampled: 8 of 32 pixels end at 0.25.
  float us[4] = {0.0f, s.border.x / size.x, 1.0f - s.border.z / size.x, 1.0f};
  float vs[4] = {0.0f, s.border.y / size.y, 1.0f - s.border.w / size.y, 1.0f};
  for (int row = 2; row >= 0; --row) {
    for (int col = 0; col < 3; ++col) {
      // Drops cells without area, as left by a zero border or a squeezed middle.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      AddQuad(out, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, s.Uv({us[col], vs[row]}),
              s.Uv({us[col + 1], vs[row + 1]}), c);
    }
  }
}

}  // namespace engine
