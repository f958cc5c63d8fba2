#pragma once
// Antialiased shapes drawn into a region of a picture (premultiplied RGBA), so the game makes its
// icons in code. Coordinates are pixels from the region's bottom-left corner, y up; every shape is
// drawn from its signed distance, which gives a one-pixel soft edge at any size.
#include <vector>

#include "engine/render/Pixmap.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ShapePainter {
 public:
  enum class Mode {
    Paint,  // over what is there
    Erase,  // cuts the shape out of what is there
  };

  ShapePainter(Pixmap& target, IntRect region);

  Mode mode = Mode::Paint;
  Vec2 size() const;

  void Fill(Color c);  // the whole region, replacing what is there
  void FillRect(Vec2 min, Vec2 max, Color c) { FillRoundedRect(min, max, 0.0f, c); }
  void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);
  // An outline of `width` pixels centred on the rounded rect's edge.
  void StrokeRoundedRect(Vec2 min, Vec2 max, float radius, float width, Color c);
  void FillCircle(Vec2 centre, float radius, Color c);
  // A ring whose middle line has `radius`.
  void Ring(Vec2 centre, float radius, float width, Color c);
  // Any simple or self-crossing polygon (even-odd inside).
  void FillPolygon(const std::vector<Vec2>& points, Color c);
  // A line through the points with round joins and caps.
  void Stroke(const std::vector<Vec2>& points, float width, Color c, bool closed = false);
  // Part of a circle's outline, counter-clockwise from `fromDegrees` (0 = +x) to `toDegrees`.
  void Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, Color c);

  // Outline points of a star (alternating outer and inner radius), first point at `rotation`.
  static std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points,
                                      float rotationDegrees = 90.0f);
  static std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides,
                                          float rotationDegrees = 90.0f);

 private:
  template <typename Distance>
  void Shade(Vec2 lo, Vec2 hi, Color c, Distance distance);

  Pixmap& target_;
  IntRect region_;
};

}  // namespace engine
