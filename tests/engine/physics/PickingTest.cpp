/*
 * Checks which collider hears a pointer press and its release. The tests place colliders through
 * PhysicsFixture, queue pointer events at screen points that ScreenOf computes from world points,
 * and let FrameEvents run one frame and hand back the journal lines it produced. A press belongs
 * to the nearest collider under it, and that collider hears the release wherever the pointer is
 * lifted. As the camera looks straight down, x and z choose the spot, and y only decides which
 * collider is nearer.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/input/Input.h"
#include "engine/physics/internal/Picking.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The field camera: orthographic, straight down from (10, 10, 20), screen up along world +z.
class PickingTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    SceneObject* o = scene.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform.SetPosition({10, 10, 20});
    // The view runs along -y, so world y cannot serve as the up direction; +z is given instead.
    o->transform.SetRotation(FacingRotation({0, -1, 0}, {0, 0, 1}));
    camera = o->Add<Camera>();
    camera->orthographicSize = 20.0f;
  }
  Vec2 ScreenOf(Vec3 world) { return Vec2(camera->WorldToScreen(world)); }

  Camera* camera = nullptr;
  Input& input = scene.System<Input>();
};

TEST_F(PickingTest, ReleaseOutsideTheColliderStillReachesIt) {
  Box("launcher", {10, 0.5f, 2}, {3, 1, 2});
  Box("target", {10, 0, 30});
  Frame();
  // Off the centre but still inside: the launcher covers x from 8.5 to 11.5 and z from 1 to 3.
  input.QueuePointerDown(ScreenOf({10.8f, 0.5f, 2.5f}));
  EXPECT_EQ(FrameEvents(), Lines{"launcher down"});
  input.QueuePointerMove(ScreenOf({10, 0, 30}));
  EXPECT_EQ(FrameEvents(), Lines{});
  input.QueuePointerUp(ScreenOf({10, 0, 30}));  // lifted over the other collider
  EXPECT_EQ(FrameEvents(), Lines{"launcher up"});
  EXPECT_EQ(scene.System<Picking>().pressed(), nullptr);
}

TEST_F(PickingTest, APressIsPickedWhereTheFingerLandedWhatEverItsStepDidAfter) {
  Box("launcher", {10, 0.5f, 2}, {3, 1, 2});
  Box("target", {10, 0, 30});
  Frame();
  input.QueuePointerDown(ScreenOf({10, 0.5f, 2}));
  input.QueuePointerMove(ScreenOf({10, 0, 30}));  // off the launcher before the step
  EXPECT_EQ(FrameEvents(), Lines{"launcher down"});
  // A lift and a new press in one step: the old press's collider hears its release first.
  input.QueuePointerUp(ScreenOf({10, 0, 30}));
  input.QueuePointerDown(ScreenOf({10, 0, 30}));
  EXPECT_EQ(FrameEvents(), (Lines{"launcher up", "target down"}));
}

TEST_F(PickingTest, PressGoesToTheNearestColliderAlongTheRay) {
  Box("low", {10, 0, 20});
  Box("high", {10, 3, 20});  // closer to the camera above
  // From the camera at y = 10 the ray meets the top of "high" (3.5) after 6.5 units and the top of
  // "low" (0.5) only after 9.5.
  input.QueuePointerDown(ScreenOf({10, 0, 20}));
  EXPECT_EQ(FrameEvents(), Lines{"high down"});
}

TEST_F(PickingTest, PressBesideEveryColliderReachesNone) {
  Box("launcher", {10, 0.5f, 2});
  input.QueuePointerDown(ScreenOf({14, 0, 2}));
  EXPECT_EQ(FrameEvents(), Lines{});
  // Lifted over the launcher, but no collider holds the press, so no "up" is sent.
  input.QueuePointerUp(ScreenOf({10, 0.5f, 2}));
  EXPECT_EQ(FrameEvents(), Lines{});
}

// Claims every press, as a button under the pointer would.
class GreedyUi : public SceneSystem {
 public:
  explicit GreedyUi(Scene& scene) : input_(scene.System<Input>()) {
    // The step has to run before picking looks at the pointer in the same frame, or the press
    // would reach the collider first.
    scene.AddStep(FramePhase::UiPointer, this);
  }
  void Step(FramePhase) override {
    if (input_.pointerPressedThisFrame()) input_.ConsumePointer();
  }

 private:
  Input& input_;
};

TEST_F(PickingTest, PressTakenByTheUiNeverReachesTheCollider) {
  Box("launcher", {10, 0.5f, 2});
  // Asking for the system is what creates it and registers its step; the returned reference is not
  // needed.
  scene.System<GreedyUi>();
  input.QueuePointerDown(ScreenOf({10, 0.5f, 2}));
  EXPECT_EQ(FrameEvents(), Lines{});
  input.QueuePointerUp(ScreenOf({10, 0.5f, 2}));
  EXPECT_EQ(FrameEvents(), Lines{});
}

TEST_F(PickingTest, SpheresAndTurnedBoxesArePicked) {
  Ball("ball", {4, 0, 10}, 1.0f);
  SceneObject* bar = Box("bar", {16, 0, 10}, {6, 1, 0.5f});
  bar->transform.SetEulerAngles({0, 90, 0});  // now long along z
  input.QueuePointerDown(ScreenOf({4.8f, 0, 10}));
  input.QueuePointerUp(ScreenOf({4.8f, 0, 10}));
  EXPECT_EQ(FrameEvents(), (Lines{"ball down", "ball up"}));
  // Inside only because of the turn: the bar now covers z from 7 to 13, where unturned it would
  // end at 10.25. The last press, at x = 18.5, is the reverse: it would hit the unturned bar,
  // which reaches x = 19, and must now miss.
  input.QueuePointerDown(ScreenOf({16, 0, 12.5f}));
  EXPECT_EQ(FrameEvents(), Lines{"bar down"});
  input.QueuePointerUp(ScreenOf({16, 0, 12.5f}));
  Frame();
  input.QueuePointerDown(ScreenOf({18.5f, 0, 10}));
  EXPECT_EQ(FrameEvents(), Lines{});
}

}  // namespace
}  // namespace engine
