#pragma once
// The shapes of ShapePainter written as SVG elements instead of pixels, so a picture painted in
// code can also be had as a drawing of any size (the game's icon for the desktop's scalable
// folder). Same calls, same coordinates: pixels of a `width` x `height` picture from its
// bottom-left corner, y up; colours with straight alpha.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

class SvgPainter {
 public:
  SvgPainter(int width, int height);

  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);
  void FillCircle(Vec2 centre, float radius, Color c);
  // A ring whose middle line has `radius`.
  void Ring(Vec2 centre, float radius, float width, Color c);
  // Even-odd inside, as ShapePainter fills.
  void FillPolygon(const std::vector<Vec2>& points, Color c);
  // A line through the points with round joins and caps.
  void Stroke(const std::vector<Vec2>& points, float width, Color c, bool closed = false);

  // The whole drawing as an SVG file.
  std::string Document() const;

 private:
  std::string Point(Vec2 p) const;  // "x,y" with y down, as SVG has it
  std::string Points(const std::vector<Vec2>& points) const;

  int width_;
  int height_;
  std::string body_;
};

}  // namespace engine
