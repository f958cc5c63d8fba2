// The renderer on the null device: what it draws is counted, no GL call is made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

TEST(RenderSystemTest, SameMeshAndBatchingMaterialsAreOneDraw) {
  ASSERT_FALSE(Graphics::HasGpu());
  Scene scene;
  scene.CreateObject("camera")->Add<Camera>();
  auto shader = std::make_shared<Shader>("Test/Lit", "");
  auto red = std::make_shared<Material>(shader);
  red->SetColor({1, 0, 0, 1});
  auto blue = std::make_shared<Material>(*red);
  blue->SetEmissionColor({0, 0, 1, 1});
  auto other = std::make_shared<Material>(shader);
  other->SetFloat("_Wobble", 1.0f);
  auto add = [&](std::shared_ptr<Material> m, std::shared_ptr<Mesh> mesh) {
    auto* r = scene.CreateObject("o")->Add<MeshDraw>();
    r->mesh = std::move(mesh);
    r->material = std::move(m);
    return r;
  };
  for (int i = 0; i < 10; ++i) add(i % 2 ? red : blue, Mesh::Cube());
  add(other, Mesh::Cube());  // another float: a draw of its own
  add(red, Mesh::Sphere());  // another mesh: a draw of its own
  MeshDraw* off = add(red, Mesh::Quad());
  off->SetEnabled(false);
  add(nullptr, Mesh::Cube());  // no material: nothing
  scene.RunFrame(1.0f / 60);
  const FrameStats& f = scene.System<RenderSystem>().lastFrame();
  EXPECT_EQ(f.drawCalls, 3);
  EXPECT_EQ(f.verticesDrawn, 11 * 24 + static_cast<long>(Mesh::Sphere()->vertices.size()));
  EXPECT_EQ(f.verticesUploaded, 12);  // one instance record per drawn renderer
}

// The render system visits, twice a frame, only the renderers that take part: it knows no
// disabled one, none on an inactive object or a template, and none destroyed.
TEST(RenderSystemTest, KnowsOnlyTheRenderersThatTakePart) {
  Scene scene;
  scene.CreateObject("camera")->Add<Camera>();
  RenderSystem& render = scene.System<RenderSystem>();
  SceneObject* shown = scene.CreateObject("shown");
  shown->Add<MeshDraw>();
  MeshDraw* off = scene.CreateObject("off")->Add<MeshDraw>();
  off->SetEnabled(false);
  SceneObject* hidden = scene.CreateObject("hidden");
  hidden->SetActive(false);
  scene.CreateObject("child", hidden)->Add<MeshDraw>();
  SceneObject* stamp = scene.CreateTemplate("stamp");
  stamp->Add<MeshDraw>();
  SceneObject* copy = nullptr;

  const std::vector<std::tuple<std::string, std::function<void()>, int>> steps = {
      {"at first", [] {}, 1},
      {"the parent shown", [&] { hidden->SetActive(true); }, 2},
      {"the switch on", [&] { off->SetEnabled(true); }, 3},
      {"a copy of the template", [&] { copy = scene.Instantiate(*stamp); }, 4},
      {"the parent hidden again", [&] { hidden->SetActive(false); }, 3},
      {"the switch off", [&] { off->SetEnabled(false); }, 2},
      {"one destroyed", [&] { scene.Destroy(shown); }, 1},
      {"the copy hidden", [&] { copy->SetActive(false); }, 0},
  };
  for (const auto& [name, change, expected] : steps) {
    change();
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(render.rendererCount(), expected) << name;
  }
}

// Materials that batch are drawn together wherever the heap put them: here one that does not
// batch with them is made between the two, before and after.
TEST(RenderSystemTest, BatchingDoesNotDependOnWhereTheMaterialsLie) {
  auto shader = std::make_shared<Shader>("Test/Lit", "");
  for (bool otherBetween : {true, false}) {
    Scene scene;
    scene.CreateObject("camera")->Add<Camera>();
    auto red = std::make_shared<Material>(shader);
    std::shared_ptr<Material> other, blue;
    if (otherBetween) other = std::make_shared<Material>(shader);
    blue = std::make_shared<Material>(*red);
    if (!otherBetween) other = std::make_shared<Material>(shader);
    blue->SetColor({0, 0, 1, 1});
    other->SetFloat("_Wobble", 1.0f);
    for (const auto& m : {red, other, blue, red, blue}) {
      auto* r = scene.CreateObject("o")->Add<MeshDraw>();
      r->mesh = Mesh::Cube();
      r->material = m;
    }
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(scene.System<RenderSystem>().lastFrame().drawCalls, 2) << otherBetween;
  }
}

// A frame the window runs undrawn to catch up draws nothing, and says so; the next drawn one
// counts its own draws.
TEST(RenderSystemTest, AnUndrawnFrameCountsNothing) {
  Scene scene;
  scene.CreateObject("camera")->Add<Camera>();
  auto* r = scene.CreateObject("o")->Add<MeshDraw>();
  r->mesh = Mesh::Cube();
  r->material = std::make_shared<Material>(std::make_shared<Shader>("Test/Lit", ""));
  const RenderSystem& render = scene.System<RenderSystem>();
  for (FrameDrawing drawing : {FrameDrawing::Drawn, FrameDrawing::Undrawn, FrameDrawing::Drawn}) {
    scene.RunFrame(1.0f / 60, drawing);
    const bool drawn = drawing == FrameDrawing::Drawn;
    EXPECT_EQ(render.lastFrameDrawn(), drawn);
    EXPECT_EQ(render.lastFrame().drawCalls, drawn ? 1 : 0);
    EXPECT_EQ(render.lastFrame().verticesDrawn, drawn ? 24 : 0);
  }
}

TEST(RenderSystemTest, LetterboxKeepsNineBySixteen) {
  struct Case {
    int w, h;
    RectInt viewport;
  } cases[] = {
      {720, 1280, {0, 0, 720, 1280}},     // exact
      {1280, 1280, {280, 0, 720, 1280}},  // wide: bars left and right
      {720, 1600, {0, 160, 720, 1280}},   // tall: bars above and below
      {1440, 2560, {0, 0, 1440, 2560}},   // high-DPI drawable
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    ScreenInfo s = Graphics::Letterbox(c.w, c.h);
    EXPECT_EQ(s.viewport, c.viewport) << c.w << " x " << c.h;
    EXPECT_EQ(s.drawableWidth, c.w);
  }
}

}  // namespace
}  // namespace engine
