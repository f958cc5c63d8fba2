// The UI takes the pointer first; a press no widget takes goes on to the colliders.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/Picking.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class Pressed : public Cloneable<Pressed> {
 public:
  // Counts the presses that got past the UI to the collider on the same object.
  int downs = 0;
  void OnPress() override { ++downs; }
};

class PointerToCollidersTest : public UiFixture {
 protected:
  void SetUp() override {
    // A camera looking down on one big collider that fills the whole view.
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 10, 0});
    // The view runs along the y axis, so y can't also serve as its up direction; +z does.
    cam->transform.SetRotation(FacingRotation({0, -1, 0}, {0, 0, 1}));
    cam->Add<Camera>()->orthographicSize = 20.0f;
    SceneObject* field = scene.CreateObject("field");
    field->Add<CollisionBox>()->size = {100, 1, 100};
    world = field->Add<Pressed>();
    scene.System<Picking>();

    button = CreateButton(scene, "btn", &canvas->object(), "go");
    // The presses below depend on this size: {0, 0} lands on the button, while {0, 400} is far
    // outside its height of 100.
    button->object().Find<UiRect>()->SetExtraSize({200, 100});
    button->onClick.Connect([this] { ++clicks; });
    // One frame runs before any test sends a press, with the whole scene already built.
    Frame();
  }
  Pressed* world = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(PointerToCollidersTest, APressOnAWidgetNeverReachesTheCollider) {
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->downs, 0);
}

TEST_F(PointerToCollidersTest, APressBesideEveryWidgetGoesToTheCollider) {
  Press({0, 400});
  Release({0, 400});
  EXPECT_EQ(world->downs, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerToCollidersTest, AHiddenCanvasLetsThePressThrough) {
  // The press is at the point where the button took it in the first test, so only the disabled
  // canvas can account for the different outcome.
  canvas->SetEnabled(false);
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(world->downs, 1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
