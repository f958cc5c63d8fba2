/*
 * Renders small scenes through image effects on the camera and checks the pixels read back. A test
 * builds a scene under a top-down camera, adds effect components to the camera's object, runs a
 * few frames with RenderFrames and compares the result with a plain render or with colours worked
 * out by hand. The chain tests use ThroughMaterial, which draws source to destination and can log
 * both targets, so the wiring of the chain can be checked as well as its picture.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Bloom.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Draws the image through `material`; with none (or one without a usable shader) it copies.
class ThroughMaterial : public Cloneable<ThroughMaterial, ImageEffect> {
 public:
  std::shared_ptr<Material> material;
  // Not owned. Several effects may share one vector, which then lists their calls in the order
  // they ran; it must outlive the frames rendered.
  std::vector<std::pair<const RenderTarget*, const RenderTarget*>>* calls = nullptr;
  void ApplyImageEffect(RenderTarget& source, RenderTarget* destination) override {
    if (calls) calls->push_back({&source, destination});
    Graphics::DrawFullScreen(source, destination, material.get());
  }
};

// Three cubes in three colours over a dark background.
Camera* ColourfulScene(Scene& scene) {
  Camera* camera = testing::TopDownCamera(scene);
  camera->backgroundColor = {0.1f, 0.05f, 0.2f, 1.0f};
  const Color colours[] = {{1, 0.2f, 0.1f, 1}, {0.1f, 0.9f, 0.3f, 1}, {0.2f, 0.4f, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = scene.CreateObject("cube");
    o->transform.SetPosition({-1.5f + 1.5f * i, 0, i - 1.0f});
    o->transform.SetRotation(EulerDegrees({20.0f * i, 35.0f, 10.0f}));
    auto* r = o->Add<MeshDraw>();
    // The middle object is a sphere at x = 0, z = 0; the cubes stand at x = -1.5, z = -1 and x =
    // 1.5, z = 1.
    r->mesh = i == 1 ? Mesh::Sphere() : Mesh::Cube();
    auto m = std::make_shared<Material>(ShaderLibrary::Get("Mesh/Lit"));
    m->SetColor(colours[i]);
    r->material = m;
  }
  return camera;
}

using ImageEffectGlTest = testing::GlTest;

TEST_F(ImageEffectGlTest, ChainWithoutMaterialsPassesTheImageThroughUnchanged) {
  Scene plain;
  ColourfulScene(plain);
  Pixmap expected = RenderFrames(plain, 2);

  Scene chained;
  Camera* camera = ColourfulScene(chained);
  std::vector<std::pair<const RenderTarget*, const RenderTarget*>> calls;
  camera->object().Add<ThroughMaterial>()->calls = &calls;
  auto* noShader = camera->object().Add<ThroughMaterial>();
  noShader->material = std::make_shared<Material>(nullptr);
  noShader->calls = &calls;
  camera->object().Add<ThroughMaterial>()->calls = &calls;
  Pixmap actual = RenderFrames(chained, 2);

  ASSERT_EQ(actual.width, expected.width);
  // Compared byte for byte, so even a rounding error of one step in one of the three copies fails
  // here.
  EXPECT_TRUE(actual.pixels == expected.pixels) << "the chain changed the image";
  // Each effect read the one before it; the last one wrote the screen.
  ASSERT_EQ(calls.size(), 6u);  // three effects, two frames
  // Entries 0 to 2 are the first frame and 3 to 5 the second. A null destination stands for the
  // screen, so only the last effect of a frame may get one.
  EXPECT_EQ(calls[1].first, calls[0].second);
  EXPECT_EQ(calls[2].first, calls[1].second);
  EXPECT_NE(calls[0].second, nullptr);
  EXPECT_EQ(calls[2].second, nullptr);
}

TEST_F(ImageEffectGlTest, DrawFullScreenCopiesEveryBitAlphaIncluded) {
  Pixmap picture(7, 5);
  // Each channel follows its own formula, so swapped channels, a flipped image or lost alpha would
  // show. The largest values still fit a byte: pixel (6, 4) is {222, 204, 168, 231}.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      picture.Set(x, y,
                  {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 51),
                   static_cast<uint8_t>(x * y * 7), static_cast<uint8_t>(255 - x * y)});
    }
  }
  Texture source(picture);
  RenderTarget target(7, 5, false);
  Graphics::DrawFullScreen(source, &target);
  Pixmap back;
  ASSERT_TRUE(Graphics::ReadPixels(&target, back));
  EXPECT_TRUE(back.pixels == picture.pixels);
}

// Effects run in component order: halving, then inverting, gives 1 - c / 2.
TEST_F(ImageEffectGlTest, EffectsChainInComponentOrder) {
  // The include must stay at the very start of kMath, because the replace below overwrites that
  // many characters from position 0. The vertex stage put in its place gives p = (0, 0), (2, 0)
  // and (0, 2) for vertices 0 to 2, one triangle that covers the whole screen.
  const char* kMath = R"(#include "Include/FullScreenVertex"
#ifdef FRAGMENT
uniform sampler2D _Texture;
uniform float _Invert;
in vec2 vUV;
out vec4 fragColor;
void main() {
  vec4 c = texture(_Texture, vUV);
  fragColor = _Invert > 0.5 ? vec4(1.0 - c.rgb, c.a) : vec4(c.rgb * 0.5, c.a);
}
#endif
)";
  // FromSource has no library for the include; spell the vertex stage out.
  std::string source = std::string(kMath).replace(
      0, std::string("#include \"Include/FullScreenVertex\"").size(),
      "#ifdef VERTEX\nout vec2 vUV;\nvoid main() {\n  vec2 p = vec2(float((gl_VertexID << 1) & 2), "
      "float(gl_VertexID & 2));\n  vUV = p;\n  gl_Position = vec4(p * 2.0 - 1.0, 0.0, "
      "1.0);\n}\n#endif");
  auto shader = Shader::FromSource("Test/HalfOrInvert", source);
  ASSERT_NE(shader, nullptr);
  Scene scene;
  Camera* camera = testing::TopDownCamera(scene);
  camera->backgroundColor = {0.8f, 0.4f, 0.2f, 1.0f};
  auto half = camera->object().Add<ThroughMaterial>();
  half->material = std::make_shared<Material>(shader);
  auto invert = camera->object().Add<ThroughMaterial>();
  invert->material = std::make_shared<Material>(shader);
  // Both materials share one shader and only this one sets _Invert. A GL uniform keeps its last
  // value, so the later frame with half alone also shows that the 1 does not leak: red would then
  // be 0.2 instead of 0.4.
  invert->material->SetFloat("_Invert", 1.0f);
  Pixmap shot = RenderFrames(scene, 1);
  Rgba8 c = PixelAt(shot, {90, 160});
  // Red goes 0.8, 0.4, 0.6, which is 153. In the other order it would go 0.8, 0.2, 0.1, about 26.
  EXPECT_NEAR(c.r, 255 * (1 - 0.4), 2);
  EXPECT_NEAR(c.g, 255 * (1 - 0.2), 2);
  EXPECT_NEAR(c.b, 255 * (1 - 0.1), 2);
  // Switched off, an effect drops out of the chain.
  invert->SetEnabled(false);
  shot = RenderFrames(scene, 1);
  EXPECT_NEAR(PixelAt(shot, {90, 160}).r, 255 * 0.4, 2);
}

// The glowing cube with bloom: its own colour stays at its pixel, light spills around it,
// and far away the clear colour is untouched.
TEST_F(ImageEffectGlTest, BloomMakesEmissiveColoursGlow) {
  auto build = [](Scene& scene, bool emissive, bool bloom) {
    Camera* camera = testing::TopDownCamera(scene);
    camera->backgroundColor = {0.02f, 0.02f, 0.05f, 1.0f};
    if (bloom) camera->object().Add<Bloom>();
    auto* r = scene.CreateObject("cube")->Add<MeshDraw>();
    r->mesh = Mesh::Cube();
    auto m = std::make_shared<Material>(ShaderLibrary::Get("Mesh/Lit"));
    m->SetColor({0.1f, 0.5f, 0.6f, 1});
    if (emissive) m->SetEmissionColor({0.0f, 0.6f, 0.9f, 1});
    r->material = m;
    return camera;
  };
  Scene glowing;
  Camera* camera = build(glowing, true, true);
  Pixmap shot = RenderFrames(glowing, 2);
  Vec2 centre(camera->WorldToScreen({0, 0, 0}));
  Vec2 beside(camera->WorldToScreen({0.9f, 0, 0}));  // just off the cube's edge
  Vec2 far(camera->WorldToScreen({-3.5f, 0, 4.5f}));
  Rgba8 atCube = PixelAt(shot, centre);
  EXPECT_GT(atCube.b, 230);
  EXPECT_GT(atCube.g, 150);
  Rgba8 halo = PixelAt(shot, beside);
  // The clear colour's blue is 0.05 * 255 = 12.75, so the halo has to reach at least 18.
  EXPECT_GT(halo.b, 5 + 0.05f * 255) << "no glow beside the cube";
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, far), camera->backgroundColor.ToRgba8()), 1);
  // The cube takes one call and the bloom the other five, so changing the number of bloom passes
  // changes this count.
  EXPECT_EQ(glowing.System<RenderSystem>().lastFrame().drawCalls, 1 + 5);

  // The same cube without emission gets no halo.
  Scene dull;
  camera = build(dull, false, true);
  shot = RenderFrames(dull, 2);
  // The point worked out for the first scene still fits, because build sets up the same camera for
  // both.
  EXPECT_LE(testing::ChannelDistance(PixelAt(shot, beside), camera->backgroundColor.ToRgba8()), 1);
}

}  // namespace
}  // namespace engine
