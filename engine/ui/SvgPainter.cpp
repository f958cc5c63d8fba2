/*
 * Builds SVG markup as text. Each shape call appends at most one element to the body, and Document
 * wraps what has been collected in the file's header and closing tag. Elements stay in call order,
 * so later shapes are drawn over earlier ones. Heights are flipped as each element is written,
 * because SVG counts y downwards.
 */
#include "engine/ui/SvgPainter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The six-digit colour has no alpha, so opacity goes in an attribute of its own. Opaque red gives
// #ff0000 with opacity 1.
std::string Paint(const char* what, Color c) {
  return fmt::format("{}=\"#{:02x}{:02x}{:02x}\" {}-opacity=\"{:.3g}\"", what, Channel(c.r),
                     Channel(c.g), Channel(c.b), what, std::clamp(c.a, 0.0f, 1.0f));
}

}  // namespace

SvgPainter::SvgPainter(int width, int height) : width_(width), height_(height) {}

std::string SvgPainter::Point(Vec2 p) const {
  return fmt::format("{:.2f},{:.2f}", p.x, static_cast<float>(height_) - p.y);
}

std::string SvgPainter::Points(const std::vector<Vec2>& points) const {
  std::string out;
  for (Vec2 p : points) {
    if (!out.empty()) out += ' ';
    out += Point(p);
  }
  return out;
}

void SvgPainter::FillRoundedRect(Vec2 lo, Vec2 hi, float radius, Color c) {
  // Swapped corners give a zero extent instead of a negative one, which also keeps the upper limit
  // for the radius from falling below zero.
  Vec2 extent = glm::max(hi - lo, Vec2(0.0f));
  radius = std::clamp(radius, 0.0f, std::min(extent.x, extent.y) * 0.5f);
  // SVG places a rect by its top edge, hence hi.y: in a picture 64 high, a top at 60 is written as
  // y = 4.
  body_ += fmt::format(
      "<rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"{:.2f}\" rx=\"{:.2f}\" {}/>\n",
      lo.x, static_cast<float>(height_) - hi.y, extent.x, extent.y, radius, Paint("fill", c));
}

void SvgPainter::FillCircle(Vec2 centre, float radius, Color c) {
  body_ +=
      fmt::format("<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\" {}/>\n", centre.x,
                  static_cast<float>(height_) - centre.y, std::max(radius, 0.0f), Paint("fill", c));
}

void SvgPainter::Ring(Vec2 centre, float radius, float width, Color c) {
  body_ += fmt::format(
      "<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\" fill=\"none\" stroke-width=\"{:.2f}\" "
      "{}/>\n",
      centre.x, static_cast<float>(height_) - centre.y, std::max(radius, 0.0f), width,
      Paint("stroke", c));
}

void SvgPainter::FillPolygon(const std::vector<Vec2>& points, Color c) {
  if (points.size() < 3) return;
  body_ += fmt::format("<polygon points=\"{}\" fill-rule=\"evenodd\" {}/>\n", Points(points),
                       Paint("fill", c));
}

void SvgPainter::Stroke(const std::vector<Vec2>& points, float width, Color c, bool closed) {
  if (points.empty()) return;
  // A polygon element joins its last point to the first by itself; a polyline stays open.
  body_ += fmt::format(
      "<{} points=\"{}\" fill=\"none\" stroke-width=\"{:.2f}\" stroke-linejoin=\"round\" "
      "stroke-linecap=\"round\" {}/>\n",
      closed ? "polygon" : "polyline", Points(points), width, Paint("stroke", c));
}

// The body is left as it is, so this can be called midway and again after more shapes.
std::string SvgPainter::Document() const {
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
      "viewBox=\"0 0 {0} {1}\">\n{2}</svg>\n",
      width_, height_, body_);
}

}  // namespace engine
