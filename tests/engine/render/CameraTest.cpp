/*
 * Maps points between screen and world through a camera that looks straight down, so screen x
 * follows world x and screen y follows world z. The orthographic tests compare with positions
 * worked out by hand; the perspective one goes to the screen and back.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The field camera: at (10, 10, 20), looking straight down with screen up along world +z.
Camera* FieldCamera(Scene& scene) {
  SceneObject* o = scene.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform.SetPosition({10, 10, 20});
  o->transform.SetRotation(FacingRotation({0, -1, 0}, {0, 0, 1}));
  auto* cam = o->Add<Camera>();
  cam->orthographic = true;
  // Half the visible height: around z = 20 the view spans z from 0 to 40.
  cam->orthographicSize = 20.0f;
  return cam;
}

TEST(CameraTest, OrthographicFieldViewMapsScreenToThePlane) {
  Scene scene;  // 720 x 1280
  Camera* cam = FieldCamera(scene);
  EXPECT_EQ(Camera::Primary(scene), cam);
  Vec3 centre = cam->ScreenToWorld({360, 640, 0});
  EXPECT_NEAR(centre.x, 10, 1e-4);
  EXPECT_NEAR(centre.z, 20, 1e-4);
  Vec3 top = cam->ScreenToWorld({360, 1280, 0});
  EXPECT_NEAR(top.z, 40, 1e-4);
  Vec3 bottomLeft = cam->ScreenToWorld({0, 0, 0});
  // Half the width is 20 * 720 / 1280 = 11.25, so the left edge lies at x = -1.25.
  EXPECT_NEAR(bottomLeft.x, 10 - 20 * 720.0f / 1280.0f, 1e-4);
  EXPECT_NEAR(bottomLeft.z, 0, 1e-4);
  Vec3 back = cam->WorldToScreen({15, 0.5f, 30});
  Vec3 again = cam->ScreenToWorld({back.x, back.y, 0});
  EXPECT_NEAR(again.x, 15, 1e-3);
  EXPECT_NEAR(again.z, 30, 1e-3);
  // The screen z is the depth in front of the camera: 10 - 0.5 = 9.5.
  EXPECT_NEAR(back.z, 9.5f, 1e-3);
}

TEST(CameraTest, RayFromTheScreenPointsDown) {
  Scene scene;
  Camera* cam = FieldCamera(scene);
  Ray r = cam->ScreenPointToRay({360, 640});
  EXPECT_NEAR(r.direction.y, -1, 1e-4);
  EXPECT_NEAR(r.origin.x, 10, 1e-4);
}

TEST(CameraTest, PerspectiveRoundTrip) {
  Scene scene;
  Camera* cam = FieldCamera(scene);
  cam->orthographic = false;
  Vec3 s = cam->WorldToScreen({12, 0, 25});
  // s still carries its depth, which ScreenToWorld needs to find the one point along the
  // perspective ray.
  Vec3 w = cam->ScreenToWorld(s);
  EXPECT_NEAR(w.x, 12, 1e-3);
  EXPECT_NEAR(w.y, 0, 1e-3);
  EXPECT_NEAR(w.z, 25, 1e-3);
}

}  // namespace
}  // namespace engine
