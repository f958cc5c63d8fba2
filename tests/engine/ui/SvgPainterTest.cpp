/*
 * Checks the SVG text that painted shapes turn into. Each case paints one shape on a fresh painter
 * and looks for the exact element in Document(), so number formatting and attribute order count
 * too. Shapes with too few points must leave no element behind.
 */
#include <gtest/gtest.h>

#include "engine/ui/SvgPainter.h"

namespace engine {
namespace {

// Each shape as the element it becomes in a 100 x 40 drawing: y turned down, colours as
// #rrggbb with their alpha as the opacity.
TEST(SvgPainter, EachShapeBecomesItsElementWithYDown) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*paint)(SvgPainter&);
    const char* element;
  } cases[] = {
      {"a circle",
       [](SvgPainter& p) {
         // The centre's y is measured from the bottom: 40 - 30 = 10 from the top.
         p.FillCircle({10, 30}, 5, Color::Hex(0xff3fd0, 0.5f));
       },
       "<circle cx=\"10.00\" cy=\"10.00\" r=\"5.00\" fill=\"#ff3fd0\" fill-opacity=\"0.5\"/>"},
      {"a rounded rect, its radius at most half its side",
       [](SvgPainter& p) {
         // Opposite corners, giving 20 x 10. The top edge is at 40 - 15 = 25, and the radius 8 is
         // cut to half the shorter side, 5.
         p.FillRoundedRect({10, 5}, {30, 15}, 8, Color::White());
       },
       "<rect x=\"10.00\" y=\"25.00\" width=\"20.00\" height=\"10.00\" rx=\"5.00\" "
       "fill=\"#ffffff\" fill-opacity=\"1\"/>"},
      {"a ring",
       [](SvgPainter& p) {
         p.Ring({50, 20}, 10, 4, Color::Black());
       },
       "<circle cx=\"50.00\" cy=\"20.00\" r=\"10.00\" fill=\"none\" stroke-width=\"4.00\" "
       "stroke=\"#000000\" stroke-opacity=\"1\"/>"},
      {"a polygon, even-odd inside",
       [](SvgPainter& p) {
         p.FillPolygon({{0, 0}, {10, 0}, {0, 10}}, Color::White());
       },
       "<polygon points=\"0.00,40.00 10.00,40.00 0.00,30.00\" fill-rule=\"evenodd\" "
       "fill=\"#ffffff\" fill-opacity=\"1\"/>"},
      {"a stroke with round joins and caps",
       [](SvgPainter& p) {
         // Drawn from the top left to the bottom right: y 40 becomes 0 and y 0 becomes 40.
         p.Stroke({{0, 40}, {100, 0}}, 3, Color::White());
       },
       "<polyline points=\"0.00,0.00 100.00,40.00\" fill=\"none\" stroke-width=\"3.00\" "
       "stroke-linejoin=\"round\" stroke-linecap=\"round\" stroke=\"#ffffff\" "
       "stroke-opacity=\"1\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SvgPainter p(100, 40);
    c.paint(p);
    std::string doc = p.Document();
    EXPECT_NE(doc.find("viewBox=\"0 0 100 40\""), std::string::npos) << doc;
    EXPECT_NE(doc.find(c.element), std::string::npos) << doc;
  }
}

TEST(SvgPainter, ShapesWithoutPointsDrawNothing) {
  SvgPainter p(10, 10);
  // Two points enclose no area.
  p.FillPolygon({{0, 0}, {1, 1}}, Color::White());
  p.Stroke({}, 2, Color::White());
  // The shared start of "<polygon" and "<polyline" covers both calls with one search.
  EXPECT_EQ(p.Document().find("<poly"), std::string::npos);
}

}  // namespace
}  // namespace engine
