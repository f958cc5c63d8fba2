/*
 * Each shape supplies a bounding box and a signed distance function, negative inside, and Shade
 * turns the distance at each pixel into coverage and blends or erases. Arc builds points and hands
 * them to Stroke. Fill bypasses all this and writes pixels directly. StarPoints and RegularPolygon
 * draw nothing; they return outlines to pass to FillPolygon or Stroke.
 */
#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Clamping to the ends is what gives strokes their round caps and joins. Two equal points have
  // no length to divide by and count as a dot.
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float RoundedRectDistance(Vec2 p, Vec2 lo, Vec2 hi, float radius) {
  Vec2 half = (hi - lo) * 0.5f;
  // A radius over half the shorter side becomes that half, giving a pill. lo must not exceed hi,
  // or the clamp's limits are reversed.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // q is how far p lies beyond the inner rect the corners are rounded around. For a 10 by 10 rect
  // with radius 2, the edge point (10, 5) gives q = (2, -3) and a distance of 2 + 0 - 2 = 0.
  Vec2 q = glm::abs(p - (lo + half)) - (half - Vec2(radius));
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

void Bounds(const std::vector<Vec2>& pts, float margin, Vec2& lo, Vec2& hi) {
  lo = Vec2(1e9f), hi = Vec2(-1e9f);
  for (Vec2 p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  lo -= Vec2(margin), hi += Vec2(margin);
}

}  // namespace

ShapePainter::ShapePainter(Pixmap& target, IntRect region) : target_(target), region_(region) {}

Vec2 ShapePainter::size() const {
  return {static_cast<float>(region_.width), static_cast<float>(region_.height)};
}

template <typename Distance>
void ShapePainter::Shade(Vec2 lo, Vec2 hi, Color c, Distance distance) {
  // One pixel is added on each side for the soft edge, then the box is cut to the region so no
  // pixel outside it is touched.
  int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.0f)));
  int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.0f)));
  int x1 = std::min(region_.width, static_cast<int>(std::ceil(hi.x + 1.0f)));
  int y1 = std::min(region_.height, static_cast<int>(std::ceil(hi.y + 1.0f)));
  float a = std::clamp(c.a, 0.0f, 1.0f);
  // Colour is multiplied by alpha here because the target holds premultiplied pixels.
  float cr = std::clamp(c.r, 0.0f, 1.0f) * a, cg = std::clamp(c.g, 0.0f, 1.0f) * a,
        cb = std::clamp(c.b, 0.0f, 1.0f) * a;
  for (int j = y0; j < y1; ++j) {
    // Shapes count y upwards but rows run downwards, so j = 0 is the region's last row.
    uint8_t* row = PixelAt(target_, region_.x, region_.y + region_.height - 1 - j);
    for (int i = x0; i < x1; ++i) {
      // Sampled at the pixel's centre: distance 0 gives half coverage, -0.5 or less gives full,
      // 0.5 or more gives none.
      float coverage = std::clamp(0.5f - distance(Vec2(i + 0.5f, j + 0.5f)), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      uint8_t* px = row + i * 4;
      if (mode == Mode::Erase) {
        float keep = 1.0f - coverage;
        // All four channels shrink together to stay premultiplied; the shape's colour plays no
        // part. Half coverage turns an alpha of 200 into 100.
        for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(px[k] * keep + 0.5f);
        continue;
      }
      float src[4] = {cr * coverage, cg * coverage, cb * coverage, a * coverage};
      float keep = 1.0f - src[3];
      for (int k = 0; k < 4; ++k) {
        // White at alpha 0.5 over opaque black gives 127.5 + 0 for colour, stored as 128, and
        // 127.5 + 127.5 for alpha, which stays 255.
        float v = src[k] * 255.0f + px[k] * keep;
        px[k] = static_cast<uint8_t>(std::min(255.0f, v + 0.5f));
      }
    }
  }
}

void ShapePainter::Fill(Color c) {
  // No blending happens and mode is ignored, so a transparent colour clears the region.
  Rgba8 p = Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a}.ToRgba8();
  for (int y = 0; y < region_.height; ++y) {
    uint8_t* row = PixelAt(target_, region_.x, region_.y + y);
    for (int x = 0; x < region_.width; ++x) {
      row[x * 4 + 0] = p.r, row[x * 4 + 1] = p.g, row[x * 4 + 2] = p.b, row[x * 4 + 3] = p.a;
    }
  }
}

void ShapePainter::FillRoundedRect(Vec2 lo, Vec2 hi, float radius, Color c) {
  Shade(lo, hi, c, [&](Vec2 p) { return RoundedRectDistance(p, lo, hi, radius); });
}

void ShapePainter::StrokeRoundedRect(Vec2 lo, Vec2 hi, float radius, float width, Color c) {
  float h = width * 0.5f;
  // The box grows by half the width because the outline straddles the edge; taking the absolute
  // distance minus that half leaves a band on both sides.
  Shade(lo - Vec2(h), hi + Vec2(h), c,
        [&](Vec2 p) { return std::abs(RoundedRectDistance(p, lo, hi, radius)) - h; });
}

void ShapePainter::FillCircle(Vec2 centre, float radius, Color c) {
  Shade(centre - Vec2(radius), centre + Vec2(radius), c,
        [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void ShapePainter::Ring(Vec2 centre, float radius, float width, Color c) {
  float outer = radius + width * 0.5f;
  Shade(centre - Vec2(outer), centre + Vec2(outer), c,
        [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; });
}

void ShapePainter::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  Vec2 lo, hi;
  Bounds(pts, 0.0f, lo, hi);
  Shade(lo, hi, c, [&](Vec2 p) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vec2 a = pts[j], b = pts[i];
      d = std::min(d, SegmentDistance(p, a, b));
      // Flips for each edge crossed to the right of p. The strict comparison on one side counts a
      // shared corner once and skips level edges, which would divide by zero.
      if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
        inside = !inside;
      }
    }
    return inside ? -d : d;
  });
}

void ShapePainter::Stroke(const std::vector<Vec2>& pts, float width, Color c, bool closed) {
  if (pts.empty()) return;
  float h = width * 0.5f;
  Vec2 lo, hi;
  Bounds(pts, h, lo, hi);
  Shade(lo, hi, c, [&](Vec2 p) {
    // Starting from the first point lets a single point draw as a dot.
    float d = glm::length(p - pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
    if (closed && pts.size() > 2) d = std::min(d, SegmentDistance(p, pts.back(), pts.front()));
    return d - h;
  });
}

void ShapePainter::Arc(Vec2 centre, float radius, float from, float to, float width, Color c) {
  // About one segment per 4 degrees: a quarter circle gets 22 segments and 23 points.
  int steps = std::max(2, static_cast<int>(std::abs(to - from) / 4.0f));
  std::vector<Vec2> pts;
  for (int i = 0; i <= steps; ++i) {
    float r = (from + (to - from) * i / steps) * kDeg2Rad;
    pts.push_back(centre + radius * Vec2(std::cos(r), std::sin(r)));
  }
  Stroke(pts, width, c);
}

std::vector<Vec2> ShapePainter::StarPoints(Vec2 centre, float outer, float inner, int points,
                                           float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Five points give ten corners 36 degrees apart, the even ones on the outer radius.
    float r = (rotation + 180.0f * i / points) * kDeg2Rad;
    float len = i % 2 == 0 ? outer : inner;
    pts.push_back(centre + len * Vec2(std::cos(r), std::sin(r)));
  }
  return pts;
}

std::vector<Vec2> ShapePainter::RegularPolygon(Vec2 centre, float radius, int sides,
                                               float rotation) {
  std::vector<Vec2> pts;
  // The first point is not repeated at the end, so Stroke needs closed set to join the outline.
  for (int i = 0; i < sides; ++i) {
    float r = (rotation + 360.0f * i / sides) * kDeg2Rad;
    pts.push_back(centre + radius * Vec2(std::cos(r), std::sin(r)));
  }
  return pts;
}

}  // namespace engine
