/*
 * Checks how the two glitch camera effects create, fill and drop the material they draw with.
 * Tests put a camera and one effect in a scene, change the component's public fields, run frames,
 * and then read the material back. Fields do not reach the material when they are set: a frame has
 * to run in between, so the order is set, run, read. The material's life follows enabling and
 * disabling, not the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/effects/GlitchCameraShader.h"
#include "game/effects/MobileGlitchCameraShader.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Keeps the order in which the material holds its properties, so comparing with a list catches a
// swapped, missing or extra one.
std::vector<std::string> Names(const engine::Material& m) {
  std::vector<std::string> out;
  for (const auto& p : m.properties()) out.push_back(p.name);
  return out;
}

// Adds the camera before the effect, so the effect finds it on its object as soon as it is
// enabled.
template <typename Effect>
Effect* OnCamera(engine::Scene& scene) {
  engine::SceneObject* o = scene.CreateObject("Main Camera");
  o->Add<engine::Camera>();
  return o->Add<Effect>();
}

TEST(GlitchCameraShaderTest, HandsTheSettingsOverInTheShadersOrder) {
  engine::Scene scene;
  auto* full = OnCamera<GlitchCameraShader>(scene);
  full->GlitchInterval = 2.5f;
  full->GlitchRate = 0.25f;
  full->HorizontalResolution = 320;
  full->VerticalResolution = 200;
  full->WhiteNoiseIntensity = 0.5f;
  full->WaveNoiseIntensity = 0.75f;
  full->RGBShiftIntensity = 3.0f;
  full->GlitchTint = {1, 0.5f, 0.25f, 1};
  // Only this switch is turned off. The other two stay on by default, so the expected 1, 0, 1
  // below would show block and shake, or shake and scanline, exchanged.
  full->EnableShakeGlitch = false;
  scene.RunFrame(kDt);
  std::shared_ptr<const engine::Material> m = full->GetMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader->name(), "Custom/Glitchy Footage Shader");
  EXPECT_TRUE(m->transient);
  // The clock comes last: the shader's own input, after the settings.
  const std::vector<std::string> order = {
      "_GlitchInterval",        "_GlitchRate",          "_ResHorizontal",
      "_ResVertical",           "_WhiteNoiseIntensity", "_WaveNoiseIntensity",
      "_GlitchColor",           "_BlockGlitchEnabled",  "_ShakeGlitchEnabled",
      "_ScanlineGlitchEnabled", "_RGBShiftIntensity",   "_Clock"};
  EXPECT_EQ(Names(*m), order);
  EXPECT_EQ(m->GetFloat("_GlitchInterval"), 2.5f);
  EXPECT_EQ(m->GetFloat("_GlitchRate"), 0.25f);
  EXPECT_EQ(m->GetFloat("_ResHorizontal"), 320.0f);
  EXPECT_EQ(m->GetFloat("_ResVertical"), 200.0f);
  EXPECT_EQ(m->GetFloat("_WhiteNoiseIntensity"), 0.5f);
  EXPECT_EQ(m->GetFloat("_WaveNoiseIntensity"), 0.75f);
  EXPECT_EQ(m->GetColor("_GlitchColor"), (engine::Color{1, 0.5f, 0.25f, 1}));
  // The -1 is neither an on nor an off value, so a property that was never set cannot pass for a
  // switch that is off.
  EXPECT_EQ(m->GetFloat("_BlockGlitchEnabled", -1), 1.0f);
  EXPECT_EQ(m->GetFloat("_ShakeGlitchEnabled", -1), 0.0f);
  EXPECT_EQ(m->GetFloat("_ScanlineGlitchEnabled", -1), 1.0f);
  EXPECT_EQ(m->GetFloat("_RGBShiftIntensity"), 3.0f);
  // One frame has run, so the clock is above zero. Its exact value is left open.
  EXPECT_GT(m->GetFloat("_Clock"), 0.0f);
}

TEST(GlitchCameraShaderTest, TheMobileOneHasNoTintAndItsSwitchesTakeEffectOnTheNextImage) {
  engine::Scene scene;
  auto* mobile = OnCamera<MobileGlitchCameraShader>(scene);
  scene.RunFrame(kDt);
  std::shared_ptr<const engine::Material> m = mobile->GetMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader->name(), "Custom/Mobile Glitchy Footage Shader");
  const std::vector<std::string> order = {"_GlitchInterval",
                                          "_GlitchRate",
                                          "_ResHorizontal",
                                          "_ResVertical",
                                          "_WhiteNoiseIntensity",
                                          "_WaveNoiseIntensity",
                                          "_BlockGlitchEnabled",
                                          "_ShakeGlitchEnabled",
                                          "_ScanlineGlitchEnabled",
                                          "_RGBShiftIntensity",
                                          "_Clock"};
  // The same order as the full effect's, minus "_GlitchColor".
  EXPECT_EQ(Names(*m), order);
  // The defaults of a new component.
  EXPECT_EQ(m->GetFloat("_GlitchInterval"), 5.0f);
  EXPECT_EQ(m->GetFloat("_GlitchRate"), 0.9f);
  EXPECT_EQ(m->GetFloat("_ResHorizontal"), 640.0f);
  EXPECT_EQ(m->GetFloat("_ResVertical"), 480.0f);

  // The call changes the component alone. `m` is the material fetched earlier, and the same object
  // shows the new value after the next frame, so it is refilled and not replaced.
  mobile->OnEnableBlockGlitchChanged(false);
  EXPECT_EQ(m->GetFloat("_BlockGlitchEnabled"), 1.0f);  // not before the next image
  scene.RunFrame(kDt);
  EXPECT_EQ(m->GetFloat("_BlockGlitchEnabled", -1), 0.0f);
  // Turning one switch off must leave its neighbours and the intensities as they were.
  EXPECT_EQ(m->GetFloat("_ShakeGlitchEnabled"), 1.0f);
  EXPECT_EQ(m->GetFloat("_ScanlineGlitchEnabled"), 1.0f);
  EXPECT_EQ(m->GetFloat("_WhiteNoiseIntensity"), 1.0f);
  mobile->OnEnableShakeGlitchChanged(false);
  mobile->OnEnableScanlineGlitchChanged(false);
  scene.RunFrame(kDt);
  EXPECT_EQ(m->GetFloat("_ShakeGlitchEnabled", -1), 0.0f);
  EXPECT_EQ(m->GetFloat("_ScanlineGlitchEnabled", -1), 0.0f);
}

TEST(GlitchCameraShaderTest, EnableDisableEnableLeavesOneLiveMaterial) {
  engine::Scene scene;
  auto* full = OnCamera<GlitchCameraShader>(scene);
  // No frame has run yet: adding the component enabled it, and that already made the material.
  ASSERT_NE(full->GetMaterial(), nullptr);
  scene.RunFrame(kDt);  // Start finds the material made when it was enabled
  // A weak pointer is needed here. A shared one would itself keep the material alive, and
  // expired() could not turn true after the disabling.
  std::weak_ptr<const engine::Material> first = full->GetMaterial();
  full->SetEnabled(false);
  EXPECT_EQ(full->GetMaterial(), nullptr);
  EXPECT_TRUE(first.expired()) << "destroyed at the disabling";
  full->SetEnabled(true);
  ASSERT_NE(full->GetMaterial(), nullptr);
  // Enabling again makes a fresh material and does not bring the first one back.
  EXPECT_TRUE(first.expired());
  scene.RunFrame(kDt);
  EXPECT_NE(full->GetMaterial(), nullptr);
}

// The same component looking for a shader that is not there.
class Unshaded : public engine::Cloneable<Unshaded, MobileGlitchCameraShader> {
 protected:
  // Only the name differs from the mobile effect, so the lookup fails while the rest of the
  // component's behaviour stays the same.
  std::string_view ShaderName() const override { return "Custom/No Such Footage Shader"; }
};

TEST(GlitchCameraShaderTest, AMissingShaderIsReportedOnceAndLeavesNoMaterial) {
  // The capture has to exist before the effect is added, because enabling the effect already looks
  // for the shader and may log.
  engine::LogCapture log;
  engine::Scene scene;
  auto* effect = OnCamera<Unshaded>(scene);
  scene.RunFrame(kDt);
  effect->SetEnabled(false);
  // Enabling a second time gives the effect another chance to look the shader up. The count of 1
  // below shows that the report is not repeated.
  effect->SetEnabled(true);
  scene.RunFrame(kDt);
  EXPECT_EQ(effect->GetMaterial(), nullptr);
  EXPECT_EQ(log.Count("Custom/No Such Footage Shader"), 1);
}

TEST(GlitchCameraShaderTest, ACopyMakesItsOwnMaterial) {
  engine::Scene scene;
  engine::SceneObject* t = scene.CreateTemplate("camera");
  t->Add<engine::Camera>();
  // The rate is set on the template, before any copy exists. Each instance gets the value, but not
  // a shared material.
  t->Add<GlitchCameraShader>()->GlitchRate = 0.5f;
  auto* a = scene.Instantiate(*t)->Find<GlitchCameraShader>();
  auto* b = scene.Instantiate(*t)->Find<GlitchCameraShader>();
  ASSERT_NE(a->GetMaterial(), nullptr);
  // With `a` known to have a material, unequal pointers rule out two copies filling the same one.
  EXPECT_NE(a->GetMaterial(), b->GetMaterial());
  EXPECT_EQ(b->GlitchRate, 0.5f);
}

}  // namespace
}  // namespace game
