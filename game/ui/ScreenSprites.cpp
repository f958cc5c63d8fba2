/*
 * Draws the screens' pictures from code and turns them into sprites. Each painting function works
 * in the coordinates of its own canvas, mostly as fractions of its size, with y growing upward.
 * One table joins a picture's name, size, painter and border with the struct member that receives
 * its sprite. Recipes lists the table's entries for baking or painting, and Create walks the same
 * table to fill the members, using baked pictures where it is given them.
 */
#include "game/ui/ScreenSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteBake.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/Glow.h"

namespace game {

using engine::Color;
using engine::ShapePainter;
using engine::Vec2;
using engine::Vec4;

namespace {

// Pushes each point away from the centre by a fixed distance, so a point 30 away grown by 4 lands
// 34 away. A point on the centre has no direction and stays put, which also avoids a division by
// zero.
std::vector<Vec2> Grow(const std::vector<Vec2>& pts, Vec2 centre, float by) {
  std::vector<Vec2> out;
  for (Vec2 q : pts) {
    Vec2 d = q - centre;
    float len = glm::length(d);
    out.push_back(len > 0.0f ? centre + d * ((len + by) / len) : q);
  }
  return out;
}

void Frame(ShapePainter& p, bool filled) {
  // The corners end 14 + 22 = 36 pixels in, within the 40 pixel border the table gives both
  // frames, so the curve lies wholly inside the border. The 14 pixels outside the line leave room
  // for the glow.
  const Vec2 lo(14.0f), hi = p.size() - Vec2(14.0f);
  const float r = 22.0f;
  Glow(p, 12.0f, Color::White(), 0.5f, [&](ShapePainter& q, float g, Color c) {
    // The width gains twice the glow distance because a line spreads to both sides of its path.
    q.StrokeRoundedRect(lo, hi, r, 4.0f + 2.0f * g, c);
  });
  if (filled) p.FillRoundedRect(lo, hi, r, WithAlpha(Color::White(), 0.16f));
  p.StrokeRoundedRect(lo, hi, r, 4.0f, Color::White());
}

void Star(ShapePainter& p, Vec2 centre, float outer, Color c, float glow, float halo = 1.0f) {
  // The inner radius is 0.45 of the outer one, which sets how sharp the points are.
  std::vector<Vec2> pts = ShapePainter::StarPoints(centre, outer, outer * 0.45f, 5);
  // A glow of 0 skips both halos and leaves just the solid star, as small sparks and highlights
  // need.
  if (glow > 0.0f) {
    // A round halo behind the points, and a thin one that follows them.
    Glow(p, glow, c, halo,
         [&](ShapePainter& q, float g, Color k) { q.FillCircle(centre, outer * 0.6f + g, k); });
    Glow(p, 4.0f, c, 0.6f,
         [&](ShapePainter& q, float g, Color k) { q.FillPolygon(Grow(pts, centre, g), k); });
  }
  p.FillPolygon(pts, c);
}

void Speaker(ShapePainter& p, Vec2 c, float s, Color col) {
  // All offsets are fractions of the size s around c. The box reaches to -0.18 and the cone starts
  // at -0.22, so they overlap and show no seam.
  p.FillRoundedRect(c + Vec2(-0.42f, -0.16f) * s, c + Vec2(-0.18f, 0.16f) * s, 0.04f * s, col);
  p.FillPolygon({c + Vec2(-0.22f, -0.16f) * s, c + Vec2(0.04f, -0.38f) * s,
                 c + Vec2(0.04f, 0.38f) * s, c + Vec2(-0.22f, 0.16f) * s},
                col);
}

void SoundButton(ShapePainter& p, bool on) {
  Vec2 c = p.size() * 0.5f;
  float s = p.size().x;
  Color ring = on ? palette::kCyan : palette::kDim;
  // In a 128 pixel picture the ring's radius is 51.2; half its width of 5 and a glow of 10 bring
  // that to 63.7, just within the 64 to the edge.
  Glow(p, 10.0f, ring, on ? 0.7f : 0.35f,
       [&](ShapePainter& q, float g, Color k) { q.Ring(c, s * 0.40f, 5.0f + 2.0f * g, k); });
  p.FillCircle(c, s * 0.40f, WithAlpha(palette::kPanel, 0.85f));
  p.Ring(c, s * 0.40f, 5.0f, ring);
  // The speaker is moved slightly left to balance the waves or the cross drawn on its right.
  Vec2 ic = c + Vec2(-0.03f, 0.0f) * s;
  float is = s * 0.5f;
  Speaker(p, ic, is, on ? palette::kText : palette::kDim);
  if (on) {
    // Both waves share one centre near the cone's mouth and span 50 degrees above and below the
    // horizontal; only the radius differs.
    p.Arc(ic + Vec2(0.06f, 0.0f) * is, 0.18f * is, -50.0f, 50.0f, 0.06f * is, palette::kCyan);
    p.Arc(ic + Vec2(0.06f, 0.0f) * is, 0.34f * is, -50.0f, 50.0f, 0.06f * is, palette::kCyan);
  } else {
    Vec2 x = ic + Vec2(0.28f, 0.0f) * is;
    float h = 0.15f * is;
    p.Stroke({x + Vec2(-h, -h), x + Vec2(h, h)}, 0.07f * is, palette::kRed);
    p.Stroke({x + Vec2(-h, h), x + Vec2(h, -h)}, 0.07f * is, palette::kRed);
  }
}

void Lock(ShapePainter& p) {
  Vec2 s = p.size();
  Color body = palette::kDim;
  // The half circle ends at 0.5 - 0.17 = 0.33 and 0.5 + 0.17 = 0.67 of the width, where the two
  // straight legs take over and run down into the body.
  p.Arc({s.x * 0.5f, s.y * 0.52f}, s.x * 0.17f, 0.0f, 180.0f, s.x * 0.08f, body);
  p.Stroke({{s.x * 0.33f, s.y * 0.52f}, {s.x * 0.33f, s.y * 0.45f}}, s.x * 0.08f, body);
  p.Stroke({{s.x * 0.67f, s.y * 0.52f}, {s.x * 0.67f, s.y * 0.45f}}, s.x * 0.08f, body);
  p.FillRoundedRect({s.x * 0.22f, s.y * 0.14f}, {s.x * 0.78f, s.y * 0.50f}, s.x * 0.07f, body);
  // The keyhole is cut out of what is already painted, so it must come after the body and whatever
  // lies behind the sprite shows through.
  p.mode = ShapePainter::Mode::Erase;
  p.FillCircle({s.x * 0.5f, s.y * 0.35f}, s.x * 0.06f, Color::White());
  p.FillPolygon({{s.x * 0.47f, s.y * 0.34f},
                 {s.x * 0.53f, s.y * 0.34f},
                 {s.x * 0.55f, s.y * 0.21f},
                 {s.x * 0.45f, s.y * 0.21f}},
                Color::White());
  // Put back so that anything painted later with this painter adds to the picture again.
  p.mode = ShapePainter::Mode::Paint;
}

// A hand pointing up with its index finger: the tutorial hint.
void Hand(ShapePainter& p) {
  // The hand is laid out on a grid of 100 units, so at 160 pixels one unit is 1.6 pixels.
  float u = p.size().x / 100.0f;
  // One outline serves three passes: g widens each piece on all sides and adds the same amount to
  // its corner radius, so the enlarged hand keeps its form.
  auto shape = [&](ShapePainter& q, float g, Color c) {
    q.FillRoundedRect(Vec2(36, 76) * u - Vec2(g), Vec2(52, 98) * u + Vec2(g), 8 * u + g, c);
    q.FillRoundedRect(Vec2(36, 40) * u - Vec2(g), Vec2(52, 84) * u + Vec2(g), 8 * u + g, c);
    q.FillRoundedRect(Vec2(51, 40) * u - Vec2(g), Vec2(65, 66) * u + Vec2(g), 7 * u + g, c);
    q.FillRoundedRect(Vec2(64, 40) * u - Vec2(g), Vec2(77, 62) * u + Vec2(g), 6.5f * u + g, c);
    q.FillRoundedRect(Vec2(76, 40) * u - Vec2(g), Vec2(88, 58) * u + Vec2(g), 6 * u + g, c);
    q.FillRoundedRect(Vec2(36, 8) * u - Vec2(g), Vec2(88, 52) * u + Vec2(g), 16 * u + g, c);
    q.Stroke({Vec2(38, 30) * u, Vec2(22, 52) * u}, 12 * u + 2 * g, c);
  };
  Glow(p, 8.0f * u, palette::kCyan, 0.9f, shape);
  // A slightly enlarged cyan hand goes under the white one and is left visible as a rim of 2.5
  // units; in the other order it would cover the white.
  shape(p, 2.5f * u, palette::kCyan);
  shape(p, 0.0f, Color::White());
}

void ArrowRight(ShapePainter& p) {
  Vec2 s = p.size();
  float w = s.x * 0.11f;
  // The shaft stops at 0.72, short of the head's tip at 0.76, so its end doesn't stick out past
  // the point.
  p.Stroke({{s.x * 0.22f, s.y * 0.5f}, {s.x * 0.72f, s.y * 0.5f}}, w, Color::White());
  p.Stroke({{s.x * 0.50f, s.y * 0.74f}, {s.x * 0.76f, s.y * 0.5f}, {s.x * 0.50f, s.y * 0.26f}}, w,
           Color::White());
}

void ArrowLeft(ShapePainter& p) {
  Vec2 s = p.size();
  float w = s.x * 0.11f;
  // The right arrow mirrored, each x becoming 1 - x: 0.22 turns into 0.78 and the tip at 0.76 into
  // 0.24. A change to one arrow needs the same change in the other.
  p.Stroke({{s.x * 0.78f, s.y * 0.5f}, {s.x * 0.28f, s.y * 0.5f}}, w, Color::White());
  p.Stroke({{s.x * 0.50f, s.y * 0.74f}, {s.x * 0.24f, s.y * 0.5f}, {s.x * 0.50f, s.y * 0.26f}}, w,
           Color::White());
}

void Restart(ShapePainter& p) {
  Vec2 s = p.size(), c = s * 0.5f;
  float r = s.x * 0.28f, w = s.x * 0.10f;
  // From 60 to 350 degrees the arc covers 290, leaving an opening of 70 degrees.
  p.Arc(c, r, 60.0f, 350.0f, w, Color::White());
  // The head at the arc's start, pointing along its direction of travel (counter-clockwise).
  float a = 60.0f * engine::kDeg2Rad;
  Vec2 tip = c + r * Vec2(std::cos(a), std::sin(a));
  // Two unit vectors at right angles, along the circle and away from its centre. They make the
  // head 0.32 of the width across its base and 0.24 long, whatever angle a is.
  Vec2 along(-std::sin(a), std::cos(a)), out(std::cos(a), std::sin(a));
  p.FillPolygon({tip - along * (s.x * 0.14f) + out * (s.x * 0.16f),
                 tip - along * (s.x * 0.14f) - out * (s.x * 0.16f), tip + along * (s.x * 0.10f)},
                Color::White());
}

void Home(ShapePainter& p) {
  Vec2 s = p.size();
  float w = s.x * 0.09f;
  // The roof runs from 0.18 to 0.82 and the walls stand at 0.28 and 0.72, so the eaves overhang by
  // 0.10 on each side.
  p.Stroke({{s.x * 0.18f, s.y * 0.50f}, {s.x * 0.50f, s.y * 0.80f}, {s.x * 0.82f, s.y * 0.50f}}, w,
           Color::White());
  p.Stroke({{s.x * 0.28f, s.y * 0.50f},
            {s.x * 0.28f, s.y * 0.20f},
            {s.x * 0.72f, s.y * 0.20f},
            {s.x * 0.72f, s.y * 0.50f}},
           w, Color::White());
  p.FillRoundedRect({s.x * 0.43f, s.y * 0.20f}, {s.x * 0.57f, s.y * 0.40f}, 2.0f, Color::White());
}

void Video(ShapePainter& p) {
  Vec2 s = p.size();
  p.StrokeRoundedRect({s.x * 0.16f, s.y * 0.24f}, {s.x * 0.84f, s.y * 0.76f}, s.x * 0.08f,
                      s.x * 0.08f, Color::White());
  p.FillPolygon(
      {{s.x * 0.42f, s.y * 0.36f}, {s.x * 0.64f, s.y * 0.50f}, {s.x * 0.42f, s.y * 0.64f}},
      Color::White());
}

// An eye: watch a kept clear.
void Eye(ShapePainter& p) {
  Vec2 s = p.size(), c = s * 0.5f;
  float w = s.x * 0.08f, r = s.x * 0.42f, drop = s.x * 0.24f;
  // Each lid is an arc whose centre lies on the far side of the eye. At 34 degrees the arc's end
  // is 0.42 * sin 34 = 0.235 above its centre, almost the drop of 0.24, so both lids meet near the
  // middle line at the corners.
  p.Arc(c - Vec2(0.0f, drop), r, 34.0f, 146.0f, w, Color::White());
  p.Arc(c + Vec2(0.0f, drop), r, 214.0f, 326.0f, w, Color::White());
  p.FillCircle(c, s.x * 0.12f, Color::White());
}

void Levels(ShapePainter& p) {
  Vec2 s = p.size();
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      // The squares span 0.20 to 0.46 and 0.54 to 0.80, which leaves equal margins of 0.20 around
      // the group.
      Vec2 lo(s.x * (0.20f + 0.34f * col), s.y * (0.20f + 0.34f * row));
      p.StrokeRoundedRect(lo, lo + s * 0.26f, s.x * 0.06f, s.x * 0.07f, Color::White());
    }
  }
}

// A light bulb: the hint's idea of the way through.
void Bulb(ShapePainter& p) {
  Vec2 s = p.size();
  float w = s.x * 0.08f;
  Vec2 c{s.x * 0.5f, s.y * 0.60f};
  // The globe is open for 110 degrees at the bottom, between 215 and 325 degrees, where the neck
  // joins.
  p.Arc(c, s.x * 0.22f, -35.0f, 215.0f, w, Color::White());
  // The neck narrows from the globe to the cap.
  float a = 35.0f * engine::kDeg2Rad, r = s.x * 0.22f;
  // These are the ends of the arc above, so the angle and radius here must match the ones it was
  // drawn with.
  Vec2 left = c + r * Vec2(-std::cos(a), -std::sin(a)),
       right = c + r * Vec2(std::cos(a), -std::sin(a));
  p.Stroke({left, {s.x * 0.40f, s.y * 0.30f}}, w, Color::White());
  p.Stroke({right, {s.x * 0.60f, s.y * 0.30f}}, w, Color::White());
  p.Stroke({{s.x * 0.38f, s.y * 0.26f}, {s.x * 0.62f, s.y * 0.26f}}, w, Color::White());
  p.Stroke({{s.x * 0.42f, s.y * 0.14f}, {s.x * 0.58f, s.y * 0.14f}}, w, Color::White());
  // The filament's spark.
  p.FillCircle(c, s.x * 0.06f, Color::White());
}

// A cog: the settings.
void Cog(ShapePainter& p) {
  Vec2 s = p.size(), c = s * 0.5f;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    // The half step puts the first tooth at 22.5 degrees, so the teeth lie evenly about both axes
    // and none points straight up.
    float a = (i + 0.5f) * 2.0f * engine::kPi / kTeeth;
    Vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
    // The teeth begin at 0.24, under the ring that covers 0.16 to 0.28, so their flat roots are
    // hidden. The factor 0.8 below narrows them toward the tip.
    float in = s.x * 0.24f, out = s.x * 0.40f, half = s.x * 0.065f;
    p.FillPolygon({c + dir * in - side * half, c + dir * out - side * half * 0.8f,
                   c + dir * out + side * half * 0.8f, c + dir * in + side * half},
                  Color::White());
  }
  p.Ring(c, s.x * 0.22f, s.x * 0.12f, Color::White());
}

void SoftDot(ShapePainter& p) {
  Vec2 c = p.size() * 0.5f;
  float r = p.size().x * 0.5f;
  // Discs are laid from large to small and add up, so the middle, covered by them all, is the
  // brightest. With r at 32 the outermost has alpha 0 and the one of radius 16 has 0.10 * 0.25 =
  // 0.025, which gives an edge without a visible step.
  for (int i = static_cast<int>(r); i >= 1; --i) {
    float t = 1.0f - static_cast<float>(i) / r;
    p.FillCircle(c, static_cast<float>(i), WithAlpha(Color::White(), 0.10f * t * t));
  }
}

// Every picture, in the order it goes into the atlas.
struct Entry {
  const char* name;
  int width, height;
  void (*paint)(ShapePainter&);
  Vec4 border;
  // The member that gets the finished sprite; a new picture needs both its member and a row in the
  // table.
  engine::Sprite ScreenSprites::*field;
};

const Entry kEntries[] = {
    {"frame", 96, 96, [](ShapePainter& p) { Frame(p, false); }, Vec4(40.0f), &ScreenSprites::frame},
    {"filledFrame", 96, 96, [](ShapePainter& p) { Frame(p, true); }, Vec4(40.0f),
     &ScreenSprites::filledFrame},
    {"bar", 32, 32,
     [](ShapePainter& p) { p.FillRoundedRect(Vec2(2.0f), Vec2(30.0f), 12.0f, Color::White()); },
     Vec4(14.0f), &ScreenSprites::bar},
    {"softDot", 64, 64, SoftDot, Vec4(0.0f), &ScreenSprites::softDot},
    {"soundOn", 128, 128, [](ShapePainter& p) { SoundButton(p, true); }, Vec4(0.0f),
     &ScreenSprites::soundOn},
    {"soundOff", 128, 128, [](ShapePainter& p) { SoundButton(p, false); }, Vec4(0.0f),
     &ScreenSprites::soundOff},
    {"starFull", 96, 96,
     [](ShapePainter& p) { Star(p, p.size() * 0.5f, 30.0f, palette::kGold, 10.0f, 0.3f); },
     Vec4(0.0f), &ScreenSprites::starFull},
    {"starEmpty", 96, 96,
     [](ShapePainter& p) {
       Vec2 c = p.size() * 0.5f;
       // The inner radius 13.5 is 30 * 0.45, the same ratio Star uses, so the empty star's outline
       // matches the full one's points.
       p.Stroke(ShapePainter::StarPoints(c, 30.0f, 13.5f, 5), 4.0f, Color::White(), true);
     },
     Vec4(0.0f), &ScreenSprites::starEmpty},
    {"starBig", 256, 256,
     [](ShapePainter& p) {
       Vec2 c = p.size() * 0.5f;
       Star(p, c, 84.0f, palette::kGold, 44.0f);
       // A smaller pale star without a halo, moved up and to the left, lies on the gold one as a
       // highlight.
       Star(p, c + Vec2(-6.0f, 8.0f), 44.0f, engine::Color::Hex(0xFFF3B8), 0.0f);
     },
     Vec4(0.0f), &ScreenSprites::starBig},
    {"starSpark", 32, 32,
     [](ShapePainter& p) { Star(p, p.size() * 0.5f, 14.0f, Color::White(), 0.0f); }, Vec4(0.0f),
     &ScreenSprites::starSpark},
    {"lock", 96, 96, Lock, Vec4(0.0f), &ScreenSprites::lock},
    {"hand", 160, 160, Hand, Vec4(0.0f), &ScreenSprites::hand},
    {"arrowRight", 96, 96, ArrowRight, Vec4(0.0f), &ScreenSprites::arrowRight},
    {"arrowLeft", 96, 96, ArrowLeft, Vec4(0.0f), &ScreenSprites::arrowLeft},
    {"restart", 96, 96, Restart, Vec4(0.0f), &ScreenSprites::restart},
    {"home", 96, 96, Home, Vec4(0.0f), &ScreenSprites::home},
    {"video", 96, 96, Video, Vec4(0.0f), &ScreenSprites::video},
    {"levels", 96, 96, Levels, Vec4(0.0f), &ScreenSprites::levels},
    {"bulb", 96, 96, Bulb, Vec4(0.0f), &ScreenSprites::bulb},
    {"cog", 96, 96, Cog, Vec4(0.0f), &ScreenSprites::cog},
    {"watch", 96, 96, Eye, Vec4(0.0f), &ScreenSprites::watch},
};

}  // namespace

std::vector<engine::SpriteRecipe> ScreenSprites::Recipes() {
  std::vector<engine::SpriteRecipe> recipes;
  // Keeps the table's order, which Create depends on.
  for (const Entry& e : kEntries) recipes.push_back({e.name, e.width, e.height, e.paint, e.border});
  return recipes;
}

ScreenSprites ScreenSprites::Create(engine::UiSystem& ui, const engine::SpriteBake* bake) {
  ScreenSprites s;
  std::vector<engine::SpriteRecipe> recipes = Recipes();
  for (size_t i = 0; i < recipes.size(); ++i) {
    // Recipe i and table row i are the same picture, so the index alone finds the member to fill.
    s.*kEntries[i].field = ui.CreateSprite(recipes[i], bake);
  }
  return s;
}

ScreenSprites ScreenSprites::Create(engine::UiSystem& ui, engine::Assets& resources) {
  std::shared_ptr<engine::SpriteBake> bake = resources.Load<engine::SpriteBake>(kBakePath);
  if (!bake)
    engine::log::Warning("the screens' pictures are not baked ({}): painting them", kBakePath);
  // A missing bake arrives as a null pointer and costs only the time to paint. The shared pointer
  // keeps a loaded bake alive until all sprites are made.
  return Create(ui, bake.get());
}

}  // namespace game
