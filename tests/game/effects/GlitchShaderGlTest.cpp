// The two footage shaders on a real GL ES context: every property does something, and with
// everything off the picture comes through as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "game/effects/GlitchCameraShader.h"
#include "game/effects/MobileGlitchCameraShader.h"
#include "tests/engine/render/GlFixture.h"

namespace game {
namespace {

using engine::Pixmap;

// Builds the same still picture in whichever scene it is given, so two scenes differ only by the
// effect added later. The tilted cubes in three colours give edges and unequal channels, which a
// sideways shift or a colour split needs in order to show.
engine::Camera* Picture(engine::Scene& scene) {
  engine::Camera* camera = engine::testing::TopDownCamera(scene);
  camera->backgroundColor = {0.35f, 0.3f, 0.4f, 1.0f};
  const engine::Color colours[] = {{1, 0.2f, 0.1f, 1}, {0.1f, 0.9f, 0.3f, 1}, {0.2f, 0.4f, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* o = scene.CreateObject("cube");
    // The cubes stand at x = -1.5, 0 and 1.5 with z = -1, 0 and 1.
    o->transform.SetPosition({-1.5f + 1.5f * i, 0, i - 1.0f});
    o->transform.SetRotation(engine::EulerDegrees({20.0f * i, 35.0f, 10.0f}));
    auto* r = o->Add<engine::MeshDraw>();
    r->mesh = engine::Mesh::Cube();
    auto m = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
    m->SetColor(colours[i]);
    r->material = m;
  }
  return camera;
}

// Every property at its quiet value.
template <typename Effect>
void AllOff(Effect& e) {
  // A rate of zero means no bursts. The interval, the resolution and the full effect's tint keep
  // their defaults, so a case that depends on them must set them itself.
  e.GlitchRate = 0.0f;
  e.WhiteNoiseIntensity = 0.0f;
  e.WaveNoiseIntensity = 0.0f;
  e.RGBShiftIntensity = 0.0f;
  e.EnableScanlineGlitch = e.EnableBlockGlitch = e.EnableShakeGlitch = false;
}

// A burst all the time: short intervals, every footage frame glitching.
template <typename Effect>
void Bursting(Effect& e) {
  e.GlitchInterval = 0.05f;
  e.GlitchRate = 1.0f;
}

// Share of the game viewport's pixels that differ by more than 2 in some channel.
double Changed(const Pixmap& a, const Pixmap& b) {
  // Only the viewport is compared and counted, so pixels outside it cannot dilute the share.
  const engine::RectInt v = engine::Graphics::Screen().viewport;
  long changed = 0;
  for (int y = v.y; y < v.y + v.height; ++y) {
    for (int x = v.x; x < v.x + v.width; ++x) {
      // A distance of 2 still counts as equal and 3 does not, which absorbs small rounding
      // differences.
      if (engine::testing::ChannelDistance(a.At(x, y), b.At(x, y)) > 2) ++changed;
    }
  }
  // The cast comes before the division. In whole numbers any share below one would become 0.
  return static_cast<double>(changed) / (v.width * v.height);
}

using GlitchShaderGlTest = engine::testing::GlTest;

// One setting to try. `set` runs after AllOff, so it names just what it turns on, and `changes`
// says whether the picture must then differ from the plain one.
template <typename Effect>
struct Case {
  const char* name;
  std::function<void(Effect&)> set;
  bool changes;
};

// Compares each case with a picture that has no effect at all. Each case gets a new scene, so
// neither settings nor clock carry over from the one before. The tests pass RenderFrames in as a
// callback, since this is a free function outside the fixture.
template <typename Effect>
void CheckEveryProperty(GlitchShaderGlTest& test, const std::vector<Case<Effect>>& cases,
                        std::function<Pixmap(engine::Scene&, long)> render) {
  (void)test;
  engine::Scene plainScene;
  Picture(plainScene);
  const Pixmap plain = render(plainScene, 2);
  for (const Case<Effect>& c : cases) {
    engine::Scene scene;
    auto* e = Picture(scene)->object().template Add<Effect>();
    AllOff(*e);
    c.set(*e);
    // Two frames, as for the plain picture, so both are taken at the same point.
    const Pixmap shot = render(scene, 2);
    // Without a material the image passes through unchanged, and the cases that expect no change
    // would succeed for the wrong reason. The assertion leaves this function, so the remaining
    // cases are skipped.
    ASSERT_TRUE(e->GetMaterial()) << "the shader did not compile";
    const double changed = Changed(plain, shot);
    if (c.changes) {
      // At least 0.2 % of the pixels must differ: in a viewport of 640 by 480, more than 614 of
      // 307200.
      EXPECT_GT(changed, 0.002) << c.name << " changes nothing";
    } else {
      EXPECT_EQ(changed, 0.0) << c.name << " should leave the picture alone";
    }
  }
}

template <typename Effect>
std::vector<Case<Effect>> SharedCases() {
  // The quiet cases matter as much as the loud ones: a burst alone shows nothing, and neither do
  // blocks and shake without a burst. Noise, RGB shift and scanlines must show with the rate at
  // zero.
  return {
      {"everything off", [](Effect&) {}, false},
      {"bursts with every switch and intensity off", [](Effect& e) { Bursting(e); }, false},
      {"blocks and shake without bursts",
       [](Effect& e) { e.EnableBlockGlitch = e.EnableShakeGlitch = true; }, false},
      {"white noise", [](Effect& e) { e.WhiteNoiseIntensity = 1; }, true},
      {"wave noise", [](Effect& e) { e.WaveNoiseIntensity = 1; }, true},
      {"RGB shift", [](Effect& e) { e.RGBShiftIntensity = 1; }, true},
      {"scanlines", [](Effect& e) { e.EnableScanlineGlitch = true; }, true},
      {"blocks in a burst", [](Effect& e) { Bursting(e), e.EnableBlockGlitch = true; }, true},
      {"shake in a burst", [](Effect& e) { Bursting(e), e.EnableShakeGlitch = true; }, true},
  };
}

TEST_F(GlitchShaderGlTest, EveryPropertyOfTheFullShaderShowsAndNoneWhenOff) {
  auto cases = SharedCases<GlitchCameraShader>();
  cases.push_back({"tint in a burst",
                   [](GlitchCameraShader& e) {
                     Bursting(e);
                     e.GlitchTint = {1, 0.2f, 0.2f, 1};
                   },
                   true});
  // The counterpart of the case above: the same tint with the rate at zero must leave the picture
  // alone.
  cases.push_back({"tint without bursts",
                   [](GlitchCameraShader& e) {
                     e.GlitchTint = {1, 0.2f, 0.2f, 1};
                   },
                   false});
  CheckEveryProperty<GlitchCameraShader>(
      *this, cases, [&](engine::Scene& s, long n) { return RenderFrames(s, n); });
}

TEST_F(GlitchShaderGlTest, EveryPropertyOfTheMobileShaderShowsAndNoneWhenOff) {
  CheckEveryProperty<MobileGlitchCameraShader>(
      *this, SharedCases<MobileGlitchCameraShader>(),
      [&](engine::Scene& s, long n) { return RenderFrames(s, n); });
}

// The footage's vertical resolution sets the number of scanlines.
TEST_F(GlitchShaderGlTest, ScanlinesFollowTheFootageResolution) {
  engine::Scene scene;
  engine::Camera* camera = engine::testing::TopDownCamera(scene);
  // An even grey of 0.6 is 153 of 255, above the limit of 140 used below, so only pixels darkened
  // by a scanline count as dark.
  camera->backgroundColor = {0.6f, 0.6f, 0.6f, 1};
  auto* e = camera->object().Add<GlitchCameraShader>();
  AllOff(*e);
  e->EnableScanlineGlitch = true;
  e->VerticalResolution = 20;
  const Pixmap shot = RenderFrames(scene, 2);
  const engine::RectInt v = engine::Graphics::Screen().viewport;
  int darkRuns = 0;
  bool dark = false;
  for (int y = 0; y < v.height; ++y) {
    const bool now = PixelAt(shot, {v.width * 0.5f, static_cast<float>(y)}).r < 140;
    // Counts the step from bright to dark, so a line several pixels thick counts once.
    if (now && !dark) ++darkRuns;
    dark = now;
  }
  // One more or less is allowed for a line cut by the edge of the viewport.
  EXPECT_NEAR(darkRuns, 20, 1);
}

class Unshaded : public engine::Cloneable<Unshaded, GlitchCameraShader> {
 protected:
  std::string_view ShaderName() const override { return "Custom/No Such Glitch Shader"; }
};

TEST_F(GlitchShaderGlTest, WithoutItsShaderTheImagePassesThroughUnchanged) {
  engine::Scene plainScene;
  Picture(plainScene);
  const Pixmap plain = RenderFrames(plainScene, 2);
  engine::Scene scene;
  auto* e = Picture(scene)->object().Add<Unshaded>();
  const Pixmap shot = RenderFrames(scene, 2);
  EXPECT_EQ(e->GetMaterial(), nullptr);
  // Compares the whole pixmaps exactly, without the tolerance that Changed has.
  EXPECT_TRUE(shot.pixels == plain.pixels);
}

}  // namespace
}  // namespace game
