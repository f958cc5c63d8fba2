// Trail points on the null device: recorded, expired and counted without a GPU.
#include <gtest/gtest.h>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Trail.h"

namespace engine {
namespace {

struct Fixture {
  Scene scene;
  HeadlessRunner runner{scene};
  SceneObject* arrow = scene.CreateObject("arrow");
  Trail* trail = arrow->Add<Trail>();

  // One frame with the object moved to x.
  void StepTo(float x) {
    arrow->transform.SetPosition({x, 0.5f, 0});
    runner.Run(1);
  }
};

TEST(TrailTest, PointsExpireAfterTheirLifetime) {
  Fixture f;
  f.trail->time = 0.49f;  // a point 30 frames old is gone, one 29 frames old stays
  for (int i = 0; i < 20; ++i) f.StepTo(static_cast<float>(i));
  EXPECT_EQ(f.trail->positionCount(), 20);
  EXPECT_EQ(f.trail->GetPosition(0), Vec3(0, 0.5f, 0));
  for (int i = 20; i < 60; ++i) f.StepTo(static_cast<float>(i));
  EXPECT_EQ(f.trail->positionCount(), 30);  // only those of the last 0.49 s
  EXPECT_EQ(f.trail->GetPosition(0).x, 30.0f);
  // Standing still adds nothing; the ribbon shrinks to the last point, then to nothing.
  f.runner.Run(29);
  EXPECT_EQ(f.trail->positionCount(), 1);
  f.runner.Run(1);
  EXPECT_EQ(f.trail->positionCount(), 0);
}

TEST(TrailTest, ShortMovesEmittingOffAndClear) {
  Fixture f;
  f.trail->minVertexDistance = 0.5f;
  for (float x : {0.0f, 0.1f, 0.2f, 0.6f, 0.7f, 1.2f}) f.StepTo(x);
  EXPECT_EQ(f.trail->positionCount(), 3);  // 0, 0.6, 1.2
  f.trail->emitting = false;
  f.StepTo(5.0f);
  EXPECT_EQ(f.trail->positionCount(), 3);
  f.trail->Clear();
  EXPECT_EQ(f.trail->positionCount(), 0);
  // Back on after a teleport: a new ribbon, nothing joins it to the old place.
  f.trail->emitting = true;
  f.StepTo(-20.0f);
  EXPECT_EQ(f.trail->positionCount(), 1);
  EXPECT_EQ(f.trail->GetPosition(0).x, -20.0f);
}

TEST(TrailTest, OneStripPerTrailTwoVerticesAPoint) {
  Fixture f;
  f.scene.CreateObject("camera")->Add<Camera>();
  for (int i = 0; i < 5; ++i) f.StepTo(static_cast<float>(i));
  f.arrow->transform.SetPosition({4.05f, 0.5f, 0});  // the head, short of a new point
  f.runner.Run(1);
  const FrameStats& stats = f.scene.System<RenderSystem>().lastFrame();
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.verticesUploaded, 2 * (5 + 1));
  // A copy from a template starts without points.
  SceneObject* again = f.scene.Instantiate(*f.arrow);
  EXPECT_EQ(again->Find<Trail>()->positionCount(), 0);
}

}  // namespace
}  // namespace engine
