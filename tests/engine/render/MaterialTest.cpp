/*
 * Exercises a material as a plain value, without a window: named properties together with a shader
 * and a blend mode. The tests set and read properties by name, copy materials to see that a change
 * to one leaves the other alone, and ask BatchesWith which differences keep two apart. The last
 * one follows a renderer that trades its shared material for a copy of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesSetAndReadBack) {
  auto shader = std::make_shared<Shader>("Test/Any", "");
  Material m(shader);
  auto tex = Texture::FromPixels(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
  m.SetFloat("_GlitchInterval", 5.0f);
  m.SetColor("_GlitchColor", {1, 0.5f, 0.25f, 1});
  m.SetVector("_Offset", {1, 2, 3, 4});
  m.SetTexture("_Texture", tex);

  EXPECT_EQ(m.GetFloat("_GlitchInterval"), 5.0f);
  EXPECT_EQ(m.GetColor("_GlitchColor"), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(m.GetVector("_Offset"), Vec4(1, 2, 3, 4));
  EXPECT_EQ(m.GetTexture("_Texture"), tex);
  EXPECT_TRUE(m.HasProperty("_Offset"));
  EXPECT_FALSE(m.HasProperty("_Missing"));
  // Absent names, and names of another kind, give the fallback.
  EXPECT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
  EXPECT_EQ(m.GetFloat("_GlitchColor", -1.0f), -1.0f);
  EXPECT_EQ(m.GetTexture("_GlitchInterval"), nullptr);
  // Setting again replaces, in place; the first-set order is kept.
  m.SetFloat("_GlitchInterval", 2.5f);
  // A float set over a colour changes the kind of the entry but not its slot, so the count below
  // stays at 4.
  m.SetFloat("_GlitchColor", 1.0f);
  EXPECT_EQ(m.GetFloat("_GlitchInterval"), 2.5f);
  EXPECT_EQ(m.GetFloat("_GlitchColor"), 1.0f);
  ASSERT_EQ(m.properties().size(), 4u);
  EXPECT_EQ(m.properties()[0].name, "_GlitchInterval");
  EXPECT_EQ(m.properties()[3].name, "_Texture");
}

TEST(MaterialTest, ColourAndEmissionDefaults) {
  Material m;
  EXPECT_EQ(m.color(), Color::White());
  EXPECT_EQ(m.emissionColor(), Color::Black());
  m.SetEmissionColor({0, 1, 1, 1});
  // The emission colour is an ordinary property under the name _GlowColor, so setting that name by
  // hand changes the emission too.
  EXPECT_EQ(m.GetColor("_GlowColor"), Color(0, 1, 1, 1));
}

TEST(MaterialTest, CopiesAreIndependentAndBatchByEverythingButColours) {
  auto shader = std::make_shared<Shader>("Test/Any", "");
  Material a(shader);
  a.SetFloat("_Glow", 1.0f);
  a.SetColor({1, 0, 0, 1});
  Material b = a;
  b.SetColor({0, 1, 0, 1});
  b.SetEmissionColor({0, 0, 1, 1});
  EXPECT_EQ(a.color(), Color(1, 0, 0, 1));
  // b differs in its main colour and also has an emission entry that a lacks; neither keeps them
  // apart.
  EXPECT_TRUE(a.BatchesWith(b));
  b.SetFloat("_Glow", 2.0f);
  EXPECT_FALSE(a.BatchesWith(b));
  Material c = a;
  c.blend = BlendMode::Additive;
  EXPECT_FALSE(a.BatchesWith(c));
  Material d(std::make_shared<Shader>("Test/Other", ""));
  // Having no shader counts as a different shader.
  EXPECT_FALSE(Material().BatchesWith(d));
}

TEST(MaterialTest, RendererOwnMaterialLeavesTheSharedOneAlone) {
  Scene scene;
  auto shared = std::make_shared<Material>();
  auto* a = scene.CreateObject("a")->Add<MeshDraw>();
  auto* b = scene.CreateObject("b")->Add<MeshDraw>();
  a->material = shared;
  b->material = shared;
  // From here a->material points to the copy, while b and the local pointer still hold the shared
  // one.
  a->ownMaterial()->SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(b->material->color(), Color::White());
  EXPECT_EQ(a->material->color(), Color(1, 0, 0, 1));
  // Once owned, the same copy is changed again.
  Material* own = a->ownMaterial();
  EXPECT_EQ(a->ownMaterial(), own);
}

}  // namespace
}  // namespace engine
