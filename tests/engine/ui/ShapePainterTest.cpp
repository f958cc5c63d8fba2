#include <gtest/gtest.h>

#include "engine/ui/ShapePainter.h"

namespace engine {
namespace {

// Alpha of the pixel whose centre is (x + 0.5, y + 0.5), y up from the region's bottom.
int AlphaAt(const Pixmap& b, IntRect r, int x, int y) {
  return b.At(r.x + x, r.y + r.height - 1 - y).a;
}

TEST(ShapePainterTest, ShapesAreSolidInsideClearOutsideAndSoftOnTheEdge) {
  Pixmap bmp(64, 64);
  IntRect r{0, 0, 64, 64};
  ShapePainter p(bmp, r);
  p.FillCircle({32, 32}, 19.5f, Color::White());
  EXPECT_EQ(AlphaAt(bmp, r, 32, 32), 255);
  EXPECT_EQ(AlphaAt(bmp, r, 2, 2), 0);
  // A pixel whose centre lies on the edge is half covered.
  EXPECT_NEAR(AlphaAt(bmp, r, 51, 32), 128, 8);  // its centre (51.5, 32.5) is 19.506 out
}

TEST(ShapePainterTest, AStarIsFilledAtItsPointsAndEmptyBetweenThem) {
  Pixmap bmp(100, 100);
  IntRect r{0, 0, 100, 100};
  ShapePainter p(bmp, r);
  p.FillPolygon(ShapePainter::StarPoints({50, 50}, 45, 18, 5), Color::Hex(0xffcc00));
  EXPECT_EQ(AlphaAt(bmp, r, 50, 50), 255);
  EXPECT_EQ(AlphaAt(bmp, r, 50, 90), 255);  // just inside the top point
  EXPECT_EQ(AlphaAt(bmp, r, 78, 78), 0);    // between the top and the upper right point
  // Premultiplied: red and green at full, blue none.
  EXPECT_EQ(bmp.At(50, 49), (Rgba8{255, 204, 0, 255}));
}

TEST(ShapePainterTest, PaintingStaysInsideItsRegionAndEraseCutsHoles) {
  Pixmap bmp(40, 20);
  IntRect left{0, 0, 20, 20}, right{20, 0, 20, 20};
  ShapePainter p(bmp, left);
  p.FillRoundedRect({-50, -50}, {100, 100}, 4, Color::White());  // far larger than the region
  EXPECT_EQ(AlphaAt(bmp, left, 19, 10), 255);
  EXPECT_EQ(AlphaAt(bmp, right, 0, 10), 0);
  p.mode = ShapePainter::Mode::Erase;
  p.Ring({10, 10}, 6, 2, Color::White());
  EXPECT_EQ(AlphaAt(bmp, left, 15, 10), 0);    // on the ring
  EXPECT_EQ(AlphaAt(bmp, left, 10, 10), 255);  // its middle is left alone
}

}  // namespace
}  // namespace engine
