#include "engine/platform/DesktopVideoSprites.h"

#include <cmath>
#include <vector>

#include "engine/ui/ShapePainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Rows from the bottom colour to the top one through `middle` halfway up.
void VerticalGradient(ShapePainter& p, Color bottom, Color middle, Color top) {
  Vec2 size = p.size();
  for (int y = 0; y < static_cast<int>(size.y); ++y) {
    float t = (y + 0.5f) / size.y;
    Color c = t < 0.5f ? LerpUnclamped(bottom, middle, t * 2.0f)
                       : LerpUnclamped(middle, top, (t - 0.5f) * 2.0f);
    p.FillRect({0.0f, static_cast<float>(y)}, {size.x, y + 1.0f}, c);
  }
}

// Rings of falling alpha around a disc: a soft glow.
void GlowDisc(ShapePainter& p, Vec2 centre, float core, float reach, Color c) {
  const int layers = 16;
  for (int i = layers; i >= 1; --i) {
    float t = static_cast<float>(i) / layers;
    p.FillCircle(centre, core + (reach - core) * t, WithAlpha(c, 0.09f * (1.0f - t) + 0.015f));
  }
}

void Cloud(ShapePainter& p) {
  Vec2 s = p.size();
  const Vec2 puffs[] = {
      {0.22f, 0.36f}, {0.40f, 0.55f}, {0.60f, 0.60f}, {0.78f, 0.40f}, {0.50f, 0.34f}};
  const float radii[] = {0.17f, 0.24f, 0.22f, 0.15f, 0.20f};
  for (int i = 0; i < 5; ++i) {
    p.FillCircle({puffs[i].x * s.x, puffs[i].y * s.y}, radii[i] * s.x * 0.5f * 1.9f,
                 Color::White());
  }
}

void Hills(ShapePainter& p) {
  Vec2 s = p.size();
  // One column at a time: the top edge keeps its soft pixel, at a fraction of a polygon's cost.
  for (int x = 0; x < static_cast<int>(s.x); ++x) {
    float u = (x + 0.5f) / s.x * 6.2831853f;
    // Whole periods across the width, so copies side by side join without a step.
    float h = 0.55f + 0.22f * std::sin(u) + 0.12f * std::sin(2.0f * u + 1.3f) +
              0.06f * std::sin(5.0f * u + 0.4f);
    p.FillRect({static_cast<float>(x), 0.0f}, {x + 1.0f, h * s.y}, Color::White());
  }
}

void Plane(ShapePainter& p) {
  Vec2 s = p.size();
  auto at = [&](float x, float y) { return Vec2(x * s.x, y * s.y); };
  // Upper wing, lower wing, and the fold between them, nose at the right.
  p.FillPolygon({at(0.96f, 0.52f), at(0.06f, 0.84f), at(0.34f, 0.50f)}, Color::White());
  p.FillPolygon({at(0.96f, 0.52f), at(0.34f, 0.50f), at(0.12f, 0.22f)}, Color::Hex(0xC9D6EA));
  p.FillPolygon({at(0.96f, 0.52f), at(0.34f, 0.50f), at(0.30f, 0.38f)}, Color::Hex(0x8FA3C4));
}

void CloseButton(ShapePainter& p) {
  Vec2 c = p.size() * 0.5f;
  float r = p.size().x * 0.42f;
  p.FillCircle(c, r, Color::Hex(0x000000, 0.55f));
  p.Ring(c, r, 4.0f, WithAlpha(Color::White(), 0.9f));
  float d = r * 0.42f;
  p.Stroke({c + Vec2(-d, -d), c + Vec2(d, d)}, 7.0f, Color::White());
  p.Stroke({c + Vec2(-d, d), c + Vec2(d, -d)}, 7.0f, Color::White());
}

void Check(ShapePainter& p) {
  Vec2 c = p.size() * 0.5f;
  float r = p.size().x * 0.36f;
  const Color green = Color::Hex(0x5CFF9D);
  GlowDisc(p, c, r, p.size().x * 0.5f, green);
  p.FillCircle(c, r, Color::Hex(0x0E3A26, 0.9f));
  p.Ring(c, r, 10.0f, green);
  p.Stroke({c + Vec2(-0.45f, 0.02f) * r, c + Vec2(-0.12f, -0.32f) * r, c + Vec2(0.48f, 0.36f) * r},
           18.0f, green);
}

// Stretched over the whole screen, a sprite's outermost pixels would be filtered with the
// atlas' empty padding; the gradients are painted larger and used from 4 pixels in.
Sprite Inset(Sprite s) {
  s.rect = {s.rect.x + 4, s.rect.y + 4, s.rect.width - 8, s.rect.height - 8};
  return s;
}

}  // namespace

std::shared_ptr<DesktopVideoSprites> DesktopVideoSprites::Create(UiSystem& ui) {
  auto s = std::make_shared<DesktopVideoSprites>();
  s->skyDawn = Inset(ui.CreateSprite(16, 264, [](ShapePainter& p) {
    VerticalGradient(p, Color::Hex(0xFFB36B), Color::Hex(0xC4487E), Color::Hex(0x1C1648));
  }));
  s->skyDay = Inset(ui.CreateSprite(16, 264, [](ShapePainter& p) {
    VerticalGradient(p, Color::Hex(0xD8F1FF), Color::Hex(0x7CC2F2), Color::Hex(0x2E6FD6));
  }));
  s->sun = ui.CreateSprite(192, 192, [](ShapePainter& p) {
    Vec2 c = p.size() * 0.5f;
    GlowDisc(p, c, 34.0f, 96.0f, Color::Hex(0xFFE7A0));
    p.FillCircle(c, 36.0f, Color::Hex(0xFFF6D8));
  });
  s->cloud = ui.CreateSprite(256, 128, Cloud);
  s->hills = ui.CreateSprite(512, 160, Hills);
  s->plane = ui.CreateSprite(128, 128, Plane);
  s->dot = ui.CreateSprite(32, 32, [](ShapePainter& p) {
    GlowDisc(p, p.size() * 0.5f, 5.0f, 16.0f, Color::White());
    p.FillCircle(p.size() * 0.5f, 5.0f, Color::White());
  });
  s->close = ui.CreateSprite(96, 96, CloseButton);
  s->badge = ui.CreateSprite(
      48, 48,
      [](ShapePainter& p) {
        p.FillRoundedRect({2.0f, 2.0f}, p.size() - Vec2(2.0f), 12.0f, Color::White());
      },
      Vec4(16.0f));
  s->bar = ui.CreateSprite(
      32, 16,
      [](ShapePainter& p) {
        p.FillRoundedRect({1.0f, 1.0f}, p.size() - Vec2(1.0f), 7.0f, Color::White());
      },
      Vec4(8.0f, 7.0f, 8.0f, 7.0f));
  s->check = ui.CreateSprite(256, 256, Check);
  return s;
}

}  // namespace engine
