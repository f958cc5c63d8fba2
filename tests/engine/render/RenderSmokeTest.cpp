// One glowing cube under a top-down camera, drawn by the real GL device: its colour at its
// projected pixel, the clear colour far from it.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {
namespace {

using RenderSmokeGlTest = testing::GlTest;

struct CubeScene {
  Scene scene;
  Camera* camera;
  MeshDraw* cube;
  Vec3 cubePosition{1.5f, 0.0f, 2.0f};
  Color emission{1.0f, 0.3f, 0.6f, 1.0f};

  CubeScene() {
    camera = testing::TopDownCamera(scene);
    camera->backgroundColor = {0.05f, 0.02f, 0.1f, 1.0f};
    SceneObject* o = scene.CreateObject("cube");
    o->transform.SetPosition(cubePosition);
    o->transform.SetLocalScale(Vec3(1.5f));
    cube = o->Add<MeshDraw>();
    cube->mesh = Mesh::Cube();
    auto material = std::make_shared<Material>(ShaderLibrary::Get("Mesh/Flat"));
    material->SetColor(Color::Black());
    material->SetEmissionColor(emission);
    cube->material = material;
  }
};

TEST_F(RenderSmokeGlTest, GlowingCubeColourAtItsPixelAndClearColourElsewhere) {
  CubeScene s;
  Pixmap shot = RenderFrames(s.scene, 3);
  ASSERT_FALSE(shot.empty());
  Vec3 at = s.camera->WorldToScreen(s.cubePosition);
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, at), s.emission.ToRgba8()), 2);
  Vec3 far = s.camera->WorldToScreen({-2.0f, 0.0f, -3.5f});
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, far), s.camera->backgroundColor.ToRgba8()), 1);
  // The letterbox: a 180 x 320 window is exactly 9:16, so the viewport fills it.
  EXPECT_EQ(Graphics::Screen().viewport, (RectInt{0, 0, 180, 320}));
  EXPECT_EQ(s.scene.System<RenderSystem>().lastFrame().drawCalls, 1);
}

TEST_F(RenderSmokeGlTest, DisabledRendererIsNotDrawn) {
  CubeScene s;
  s.cube->SetEnabled(false);
  Pixmap shot = RenderFrames(s.scene, 2);
  Vec3 at = s.camera->WorldToScreen(s.cubePosition);
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, at), s.camera->backgroundColor.ToRgba8()), 1);
  EXPECT_EQ(s.scene.System<RenderSystem>().lastFrame().drawCalls, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Culling keeps the faces that look outward: from above, the lit top face shows, not the
// unlit inside of the bottom one.
TEST_F(RenderSmokeGlTest, TheTopFaceShowsLitFromAbove) {
  CubeScene s;
  auto lit = std::make_shared<Material>(ShaderLibrary::Get("Mesh/Lit"));
  lit->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  s.cube->material = lit;
  RenderSystem& rs = s.scene.System<RenderSystem>();
  rs.ambientColor = {0.2f, 0.2f, 0.2f, 1.0f};
  rs.lightDirection = {0, -1, 0};
  Pixmap shot = RenderFrames(s.scene, 2);
  Rgba8 top = PixelAt(shot, Vec2(s.camera->WorldToScreen(s.cubePosition)));
  // 0.5 * (0.2 ambient + 1.0 light) = 0.6.
  EXPECT_NEAR(top.r, 153, 2);
  EXPECT_NEAR(top.g, 153, 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A square window: the game keeps 9:16 in the middle, black bars left and right.
class LetterboxGlTest : public testing::GlTest {
  std::pair<int, int> WindowSize() const override { return {320, 320}; }
};

TEST_F(LetterboxGlTest, TheSceneStaysNineBySixteenBetweenBlackBars) {
  CubeScene s;
  Pixmap shot = RenderFrames(s.scene, 2);
  const ScreenInfo& screen = Graphics::Screen();
  EXPECT_EQ(screen.viewport, (RectInt{70, 0, 180, 320}));
  EXPECT_EQ(s.scene.application().screenWidth, 180);
  EXPECT_EQ(shot.At(10, 160), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(shot.At(310, 160), (Rgba8{0, 0, 0, 255}));
  Vec3 at = s.camera->WorldToScreen(s.cubePosition);
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, at), s.emission.ToRgba8()), 2);
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, {5, 5}), s.camera->backgroundColor.ToRgba8()),
            1);
}

TEST_F(LetterboxGlTest, ASecondWindowIsRefused) {
  WindowedRunner second;
  EXPECT_FALSE(second.Open("second"));
  EXPECT_EQ(second.error(), "a window is already open");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderSmokeGlTest, PerspectiveCameraSeesTheCubeWhereItProjects) {
  CubeScene s;
  s.camera->orthographic = false;
  s.camera->fieldOfView = 60.0f;
  Pixmap shot = RenderFrames(s.scene, 2);
  Vec3 at = s.camera->WorldToScreen(s.cubePosition + Vec3(0, 0.75f, 0));  // the top face
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, at), s.emission.ToRgba8()), 2);
  Vec3 far = s.camera->WorldToScreen({-2.0f, 0.0f, -2.5f});
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, far), s.camera->backgroundColor.ToRgba8()), 1);
}

}  // namespace
}  // namespace engine
