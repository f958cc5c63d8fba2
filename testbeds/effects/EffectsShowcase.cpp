/*
 * Builds a demo scene in layers: the render showcase's field and camera, a glowing chain of
 * segments flying over it, and a canvas whose texts, buttons and panel carry gradient components.
 * The render showcase has to be built before a glitch is added, because the glitch goes on the
 * "Main Camera" object made there. The builders run once and only set things up. Movement comes
 * later, when Figure places the head of the chain on each frame and the parented segments follow
 * it.
 */
#include "testbeds/effects/EffectsShowcase.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/effects/ElasticEffect.h"
#include "game/effects/GlitchCameraShader.h"
#include "game/effects/MobileGlitchCameraShader.h"
#include "game/effects/UICornersGradient.h"
#include "game/effects/UIGradient.h"
#include "testbeds/render/RenderShowcase.h"

namespace testbeds {

using namespace engine;

namespace {

// Flies a figure of eight over the field, facing where it goes, so its tail swings.
class Figure : public Cloneable<Figure> {
 public:
  Vec3 centre{10, 1, 20};
  float speed = 1.3f;
  void OnFrame() override {
    const float t = static_cast<float>(time().time) * speed;
    // z swings twice while x swings once, which draws the eight. x stays within 10 ± 7 and z
    // within 20 ± 6; at speed 1.3 a full figure takes 2π / 1.3, about 4.8 seconds.
    const Vec3 p = centre + Vec3(7.0f * std::sin(t), 0, 12.0f * std::sin(2 * t) * 0.5f);
    // The step from the last position to the new one, so it has to be taken before SetPosition.
    const Vec3 heading = p - transform().position();
    transform().SetPosition(p);
    // A step of almost no length, as when time stands still, has no direction to face; the object
    // then keeps its last rotation.
    if (glm::length(heading) > 1e-5f) transform().SetRotation(FacingRotation(heading));
  }
};

// Each segment is a child of the one before it, so offsets and scales multiply down the chain. The
// first segment is 0.92 of the head's size and the tenth 0.92^10, about 0.43; the gaps shrink
// likewise, from 0.9 to 0.83 and on.
void BuildElasticTail(Scene& scene) {
  // Makes a new material on each call, so a change to one segment's colour leaves the others
  // alone.
  auto glow = [](Color c) {
    auto m = std::make_shared<Material>(ShaderLibrary::Get("Mesh/Lit"));
    m->SetColor(c * 0.3f);
    m->SetEmissionColor(c * 0.7f);
    return m;
  };
  SceneObject* head = scene.CreateObject("tail head");
  head->Add<Figure>();
  auto* r = head->Add<MeshDraw>();
  r->mesh = Mesh::Sphere();
  r->material = glow(Color::Hex(0xffffff));
  SceneObject* parent = head;
  for (int i = 0; i < 10; ++i) {
    SceneObject* s = scene.CreateObject("segment " + std::to_string(i), parent);
    s->transform.SetLocalPosition({0, 0, -0.9f});
    s->transform.SetLocalScale(Vec3(0.92f));
    auto* sr = s->Add<MeshDraw>();
    sr->mesh = Mesh::Cube();
    sr->material = glow(i % 2 ? Color::Hex(0xff2bd6) : Color::Hex(0x21e6ff));
    parent = s;
  }
  auto* elastic = head->Add<game::ElasticEffect>();
  elastic->elasticity = 12.0f;
  elastic->slackness = 0.2f;
}

// The corner radius of 24 lies inside the 28-pixel borders, so slicing stretches only the 64 - 28
// - 28 = 8 pixels in the middle and the corners keep their shape.
Sprite RoundedSprite(Scene& scene) {
  return scene.System<UiSystem>().CreateSprite(
      64, 64,
      [](ShapePainter& p) {
        p.FillRoundedRect({0, 0}, p.size(), 24, Color::White());
      },
      {28, 28, 28, 28});
}

void BuildGradientCanvas(Scene& scene) {
  Canvas* canvas = CreateCanvas(scene, "EffectsCanvas");
  SceneObject* root = &canvas->object();

  Text* title = CreateText(scene, "txt_title", root, "FLIGHTLINE", 96.0f);
  // The offset of -90 less the height of 130 gives -220, the offset of the subtitle below; change
  // the two together.
  title->uiRect()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {700, 130}, {0, -90});
  auto* tg = title->object().Add<game::UITextGradient>();
  tg->m_color1 = Color::Hex(0xfff3a0);
  tg->m_color2 = Color::Hex(0xff5a1f);

  Text* sub = CreateText(scene, "txt_sub", root, "gradients, glitch and elastic", 34.0f);
  sub->uiRect()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {700, 60}, {0, -220});
  auto* sc = sub->object().Add<game::UITextCornersGradient>();
  sc->m_topLeftColor = Color::Hex(0x8ff7ff);
  sc->m_topRightColor = Color::Hex(0xffffff);
  sc->m_bottomRightColor = Color::Hex(0xff8ff0);
  sc->m_bottomLeftColor = Color::Hex(0x7fa0ff);

  const Sprite rounded = RoundedSprite(scene);
  const char* labels[] = {"START", "STAGE"};
  const Color tops[] = {Color::Hex(0x6ff0a0), Color::Hex(0x7fc8ff)};
  const Color bottoms[] = {Color::Hex(0x119a6a), Color::Hex(0x3048d8)};
  for (int i = 0; i < 2; ++i) {
    Button* b = CreateButton(scene, std::string("btn_") + labels[i], root, labels[i], rounded);
    // Offsets 330 and 170 with a height of 120 leave 40 units between the buttons. The panel below
    // ends at 40 + 80 = 120, which is 50 under the second one.
    b->object().Find<UiRect>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {420, 120},
                                      {0, 330.0f - 160.0f * i});
    auto* g = b->object().Add<game::UIGradient>();
    g->m_color1 = tops[i];
    g->m_color2 = bottoms[i];
    // Relies on CreateButton making a child named "Text": the child is used unchecked, and only
    // its Text component may be absent.
    if (Text* label = b->object().FindChild("Text")->Find<Text>()) {
      label->SetFontSize(52);
      label->SetColor(Color::White());
    }
  }

  Image* panel = CreateImage(scene, "img_panel", root, {1, 1, 1, 0.85f}, rounded);
  panel->SetType(Image::Type::Sliced);
  panel->uiRect()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {600, 80}, {0, 40});
  auto* corners = panel->object().Add<game::UICornersGradient>();
  corners->m_topLeftColor = Color::Hex(0xff4d6d);
  corners->m_topRightColor = Color::Hex(0xffd24d);
  corners->m_bottomRightColor = Color::Hex(0x4dffb8);
  corners->m_bottomLeftColor = Color::Hex(0x4d7bff);
}

}  // namespace

void BuildEffectsShowcase(Scene& scene, GlitchKind glitch) {
  // 30 cubes fill six rows of five instead of eight. The particle effects and the bloom keep their
  // defaults.
  ShowcaseCounts counts;
  counts.cubes = 30;
  counts.trails = 1;
  BuildRenderShowcase(scene, counts);
  BuildElasticTail(scene);
  BuildGradientCanvas(scene);

  SceneObject* cameraObject = scene.FindRoot("Main Camera");
  // GlitchKind::None matches neither branch and leaves the camera as the render showcase made it.
  if (glitch == GlitchKind::Full) {
    auto* g = cameraObject->Add<game::GlitchCameraShader>();
    g->GlitchInterval = 0.5f;
    g->GlitchRate = 1.0f;
    g->GlitchTint = {0.7f, 1.0f, 0.85f, 1.0f};
  } else if (glitch == GlitchKind::Mobile) {
    auto* g = cameraObject->Add<game::MobileGlitchCameraShader>();
    g->GlitchInterval = 0.5f;
    g->GlitchRate = 1.0f;
  }
}

}  // namespace testbeds
