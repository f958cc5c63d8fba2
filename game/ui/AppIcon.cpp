#include "game/ui/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ShapePainter.h"
#include "engine/ui/SvgPainter.h"
#include "game/ui/Glow.h"
#include "game/ui/ScreenSprites.h"

namespace game {

using engine::Color;
using engine::ShapePainter;
using engine::Vec2;

namespace {

// A point of the drawn path: a quadratic curve from the launcher bending up towards the target.
Vec2 PathPoint(float t) {
  const Vec2 a(24, 24), bend(26, 80), b(72, 70);
  float s = 1.0f - t;
  return a * (s * s) + bend * (2.0f * s * t) + b * (t * t);
}

// For ShapePainter (pixels) and SvgPainter (the scalable icon) alike.
template <typename Painter>
void PaintIcon(Painter& p) {
  float u = p.size().x / 100.0f;
  // The field: a rounded tile of the night colour with the panel colour's edge.
  p.FillRoundedRect(Vec2(4) * u, Vec2(96) * u, 20 * u, palette::kPanel);
  p.FillRoundedRect(Vec2(7) * u, Vec2(93) * u, 17 * u, palette::kNight);

  // The target, up right: a magenta ring glowing, a bright core.
  const Vec2 target = Vec2(72, 70) * u;
  Glow(p, 9 * u, palette::kMagenta, 0.9f,
       [&](Painter& q, float g, Color c) { q.Ring(target, 12 * u, 4 * u + 2 * g, c); });
  p.Ring(target, 12 * u, 4 * u, palette::kMagenta);
  p.FillCircle(target, 4.5f * u, WithAlpha(palette::kMagenta, 0.85f));

  // The path, dotted where it is still to be flown, solid and cyan where the arrow has been.
  std::vector<Vec2> flown;
  const float arrowAt = 0.5f;
  for (int i = 0; i <= 24; ++i) flown.push_back(PathPoint(arrowAt * i / 24.0f) * u);
  for (int i = 1; i <= 4; ++i) {
    // Up to the ring's edge: the path ends in the target's core.
    float t = arrowAt + 0.35f * i / 5.0f;
    p.FillCircle(PathPoint(t) * u, 1.8f * u, WithAlpha(palette::kText, 0.8f));
  }
  Glow(p, 6 * u, palette::kCyan, 0.9f,
       [&](Painter& q, float g, Color c) { q.Stroke(flown, 4 * u + 2 * g, c); });
  p.Stroke(flown, 4 * u, palette::kCyan);

  // The arrow's head, pointing along the path.
  Vec2 tip = PathPoint(arrowAt) * u;
  Vec2 along = glm::normalize(PathPoint(arrowAt + 0.01f) - PathPoint(arrowAt));
  Vec2 side(-along.y, along.x);
  std::vector<Vec2> head = {tip + along * (9 * u), tip - along * (3 * u) + side * (6 * u),
                            tip - along * (3 * u) - side * (6 * u)};
  p.FillPolygon(head, Color::White());

  // The launcher, down left, where every path starts.
  const Vec2 launcher = PathPoint(0.0f) * u;
  Glow(p, 6 * u, palette::kGold, 0.8f,
       [&](Painter& q, float g, Color c) { q.FillCircle(launcher, 8 * u + g, c); });
  p.FillCircle(launcher, 8 * u, palette::kGold);
  p.FillCircle(launcher, 3.5f * u, palette::kNight);
}

}  // namespace

engine::SpriteRecipe AppIconRecipe(int side) {
  return {"appIcon", side, side, PaintIcon<ShapePainter>, {}};
}

std::string AppIconSvg(int side) {
  engine::SvgPainter svg(side, side);
  PaintIcon(svg);
  return svg.Document();
}

engine::Pixmap PaintAppIcon(int side) {
  engine::Pixmap image = engine::SpriteBake::PaintOne(AppIconRecipe(side));
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    uint8_t* px = &image.pixels[i];
    if (px[3] == 0 || px[3] == 255) continue;
    for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::min(255, px[k] * 255 / px[3]));
  }
  return image;
}

engine::Pixmap PaintMaskableIcon(int side) {
  int inner = side * 4 / 5;
  int offset = (side - inner) / 2;
  engine::Pixmap icon = PaintAppIcon(inner);
  engine::Pixmap out(side, side);
  const engine::Color night = palette::kNight;
  const float field[3] = {night.r * 255.0f, night.g * 255.0f, night.b * 255.0f};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      uint8_t* px = &out.pixels[(static_cast<size_t>(y) * side + x) * 4];
      int ix = x - offset, iy = y - offset;
      const uint8_t* src = ix >= 0 && iy >= 0 && ix < inner && iy < inner
                               ? &icon.pixels[(static_cast<size_t>(iy) * inner + ix) * 4]
                               : nullptr;
      float a = src ? src[3] / 255.0f : 0.0f;
      for (int k = 0; k < 3; ++k) {
        float over = src ? src[k] * a : 0.0f;
        px[k] = static_cast<uint8_t>(std::lround(over + field[k] * (1.0f - a)));
      }
      px[3] = 255;
    }
  }
  return out;
}

}  // namespace game
