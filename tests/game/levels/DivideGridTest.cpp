/*
 * Checks the lattice of points on which levels place their targets. The grid fills its list during
 * the first frame, from its position and spacing at that time, so tests that read the points run a
 * frame first. Asking for the nearest point works without one.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/levels/DivideGrid.h"

namespace game {
namespace {

using engine::Vec3;

// Position and size are set before any frame runs, because the list is filled just once.
DivideGrid* MakeGrid(engine::Scene& scene, Vec3 position = Vec3(0), float size = 1.0f) {
  engine::SceneObject* o = scene.CreateObject("DivideGrid");
  o->transform.SetPosition(position);
  auto* g = o->Add<DivideGrid>();
  g->size = size;
  return g;
}

TEST(DivideGridTest, FillsItsPointsColumnByColumnInTheFirstFrame) {
  engine::Scene scene;
  DivideGrid* g = MakeGrid(scene);
  EXPECT_TRUE(g->points.empty());  // a level built before the first frame finds no grid
  scene.RunFrame(1.0f / 60);
  // 19 columns (x 1 to 19) of 35 points (z 5 to 39). Index 332 is 9 * 35 + 17, hence x 10 and z
  // 22.
  ASSERT_EQ(g->points.size(), 665u);
  EXPECT_TRUE(g->isPointsSetting);
  struct Case {
    size_t index;
    Vec3 point;
  };
  for (Case c : {Case{0, {1, 0, 5}}, Case{34, {1, 0, 39}}, Case{35, {2, 0, 5}},
                 Case{332, {10, 0, 22}}, Case{664, {19, 0, 39}}}) {
    EXPECT_EQ(g->points[c.index], c.point) << c.index;
  }
  for (size_t i = 0; i < g->points.size(); ++i) {
    ASSERT_EQ(g->points[i], Vec3(1 + i / 35, 0, 5 + i % 35)) << i;
  }
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(g->points.size(), 665u);  // filled once
}

TEST(DivideGridTest, HalfwayPositionsGoToTheEvenNeighbour) {
  engine::Scene scene;
  DivideGrid* g = MakeGrid(scene);
  // Halves round to the even number: 10.5 and 22.5 go down, while 11.5 and 21.5 go up to 12 and
  // 22.
  EXPECT_EQ(g->GetNearestPointOnGrid({10.5f, 0, 22.5f}), Vec3(10, 0, 22));
  EXPECT_EQ(g->GetNearestPointOnGrid({11.5f, 0, 21.5f}), Vec3(12, 0, 22));
  EXPECT_EQ(g->GetNearestPointOnGrid({-0.5f, 0.4f, 3.6f}), Vec3(0, 0, 4));
}

TEST(DivideGridTest, TheLatticePassesThroughTheGridObject) {
  engine::Scene scene;
  DivideGrid* g = MakeGrid(scene, {0.25f, 0, 0.5f}, 2.0f);
  // x: (1 - 0.25) / 2 = 0.375 rounds to 0, giving 0.25. z: (5 - 0.5) / 2 = 2.25 rounds to 2,
  // giving 4.5.
  EXPECT_EQ(g->GetNearestPointOnGrid({1, 0, 5}), Vec3(0.25f, 0, 4.5f));
  EXPECT_EQ(g->GetNearestPointOnGrid({1.5f, 0, 5}), Vec3(2.25f, 0, 4.5f));
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(g->points.size(), 10u * 18u);  // x 1, 3 .. 19 and z 5, 7 .. 39
  EXPECT_EQ(g->points.front(), Vec3(0.25f, 0, 4.5f));
}

TEST(DivideGridTest, ASpacingThatCannotAdvanceFillsNothingInsteadOfLoopingForEver) {
  // A step of 1e-7 is too small for a float to register at 5, so z would never advance.
  for (float size : {0.0f, -1.0f, 1e-7f, std::numeric_limits<float>::quiet_NaN()}) {
    engine::Scene scene;
    DivideGrid* g = MakeGrid(scene, Vec3(0), size);
    engine::LogCapture log;
    engine::log::SetStderrEnabled(false);
    scene.RunFrame(1.0f / 60);
    engine::log::SetStderrEnabled(true);
    EXPECT_TRUE(g->points.empty()) << size;
    EXPECT_TRUE(log.Contains("not a usable spacing")) << size;
  }
}

}  // namespace
}  // namespace game
