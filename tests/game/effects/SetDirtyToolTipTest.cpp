/*
 * Checks two small UI helpers by running frames and looking at the result. SetDirty is tested
 * through a gradient whose field changes after the mesh was built, and ToolTip through queued
 * pointer moves that must reach another object's transform. In both, the first frame sets the
 * starting state and a later one shows the effect.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/MeshDraw.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/effects/SetDirty.h"
#include "game/effects/ToolTip.h"
#include "game/effects/UIGradient.h"
#include "tests/engine/ui/UiFixture.h"

namespace game {
namespace {

class SetDirtyToolTipTest : public engine::UiFixture {};

TEST_F(SetDirtyToolTipTest, SetDirtyShowsAChangedGradientOnTheNextFrame) {
  engine::Image* img = engine::CreateImage(scene, "img", &canvas->object());
  auto* g = img->object().Add<UIGradient>();
  // Builds the mesh while the gradient is still white, so the later red can only come from a
  // rebuild.
  Frame();
  g->m_color1 = {1, 0, 0, 1};
  Frame();
  // Without SetDirty the mesh is not rebuilt for a field change.
  EXPECT_EQ(img->GetMesh()[0].color, (engine::Rgba8{255, 255, 255, 255}));
  auto* dirty = img->object().Add<SetDirty>();
  // SetDirty has found the image on its own object by the time Add returns, before any frame.
  EXPECT_EQ(dirty->m_graphic.Get(), img);
  Frame();
  EXPECT_EQ(img->GetMesh()[0].color, (engine::Rgba8{255, 0, 0, 255}));
}

TEST_F(SetDirtyToolTipTest, ToolTipHidesItsRendererAndMovesItsObjectWithThePointer) {
  engine::SceneObject* tip = scene.CreateObject("tip");
  auto* renderer = tip->Add<engine::MeshDraw>();
  engine::SceneObject* moved = scene.CreateObject("moved");
  moved->transform.SetRotation(engine::EulerDegrees({0, 0, 90}));  // its x is the world's y
  auto* t = tip->Add<ToolTip>();
  t->moveObject.Reset(moved);
  input().QueuePointerMove({100, 100});
  Frame();
  EXPECT_FALSE(renderer->enabled());
  // Taken after the first frame, so the move to (100, 100) does not count towards the step.
  const engine::Vec3 before = moved->transform.position();
  input().QueuePointerMove({130, 100});  // 30 pixels right: "Mouse X" 3
  Frame();
  const engine::Vec3 step = moved->transform.position() - before;
  EXPECT_NEAR(step.x, 0.0f, 1e-4f);
  EXPECT_NEAR(step.y, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace game
