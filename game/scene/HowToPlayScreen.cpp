// The "how to play" page, opened from the settings: the settings' header (back, title), then
// the coach marks' lessons one a row, a small picture of what each is about on the left (in
// the screens' glow look and the targets' own colours) and the mark's caption on the right.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/lang/Tr.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"
#include "game/targets/TargetColors.h"
#include "game/ui/CoachMarks.h"
#include "game/ui/Glow.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kFirstRow = 330.0f;
constexpr float kRowGap = 210.0f;
constexpr float kPictureX = -265.0f;

// A disc of the rounded bar: its corners, sliced, meet in the middle.
engine::Image* Disc(ScreenKit& kit, engine::SceneObject* p, const char* name, Color c, float size,
                    Vec2 at) {
  engine::Image* img = kit.Picture(name, p, kit.sprites.bar, c, anchor::kCentre, {size, size}, at);
  img->SetType(engine::Image::Type::Sliced);
  img->SetBorderScale(size / 28.0f);
  return img;
}

// A glowing body as the field draws its targets: a halo of its colour around a bright disc
// with a white-hot middle.
void Ball(ScreenKit& kit, engine::SceneObject* p, Color c, float size, Vec2 at) {
  kit.Picture("halo", p, kit.sprites.softDot, WithAlpha(c, 0.9f), anchor::kCentre,
              {size * 2.4f, size * 2.4f}, at);
  Disc(kit, p, "body", c, size, at);
  Disc(kit, p, "middle", WithAlpha(Color::White(), 0.7f), size * 0.5f, at);
}

// The time bar as the in-game screen shows it, most of it still full.
void TimeBar(ScreenKit& kit, engine::SceneObject* p) {
  engine::Image* track = kit.Picture("track", p, kit.sprites.bar, Color::Hex(0x1A2244),
                                     anchor::kCentre, {124, 24}, {0, 0});
  engine::Image* fill =
      kit.Picture("fill", p, kit.sprites.bar, palette::kCyan, anchor::kCentre, {84, 24}, {-20, 0});
  for (engine::Image* img : {track, fill}) {
    img->SetType(engine::Image::Type::Sliced);
    img->SetBorderScale(0.5f);
  }
}

// A red body with the points that set it off around it.
void Bomb(ScreenKit& kit, engine::SceneObject* p) {
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 0.785398f;
    Disc(kit, p, "point", kBombColor, 14, {std::cos(a) * 34.0f, std::sin(a) * 34.0f});
  }
  Ball(kit, p, kBombColor, 52, {0, 0});
}

// Bigger than a plain target: a pass goes through, out and in again.
void FatTarget(ScreenKit& kit, engine::SceneObject* p) { Ball(kit, p, kFatColor, 88, {0, 0}); }

// The planet and the moons (plain targets) that are hit first.
void Planet(ScreenKit& kit, engine::SceneObject* p) {
  Ball(kit, p, kMarsColor, 60, {0, 0});
  const Vec2 moons[] = {{-52, 34}, {54, 20}, {8, -58}};
  for (const Vec2& at : moons) {
    kit.Picture("moonGlow", p, kit.sprites.softDot, WithAlpha(kPlainColor, 0.9f), anchor::kCentre,
                {44, 44}, at);
    kit.Picture("moon", p, kit.sprites.bar, kPlainColor, anchor::kCentre, {18, 18}, at);
  }
}

}  // namespace

engine::SceneObject* BuildHowToPlayScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "HowToPlayCanvas", parent, 4);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  kit.Backdrop("bg", screen, palette::kNight, true);

  kit.Header(screen, Tr("HOW TO PLAY"), "btn_goSettings", Vec2(440, 80), Vec2(30, -86));

  // Each lesson's picture, found by its key.
  struct Picture {
    const char* key;
    void (*draw)(ScreenKit&, engine::SceneObject*);
  };
  const Picture pictures[] = {
      {"budget", TimeBar}, {"bombs", Bomb}, {"fat", FatTarget}, {"mars", Planet}};
  float y = kFirstRow;
  for (const Lesson& lesson : Lessons()) {
    engine::UiRect* pic = kit.Rect(std::string("img_") + lesson.key, screen, anchor::kCentre,
                                   {150, 150}, {kPictureX, y});
    for (const Picture& p : pictures) {
      if (std::string_view(p.key) == lesson.key) p.draw(kit, &pic->object());
    }
    kit.Caption(std::string("txt_") + lesson.key, screen, lesson.caption, 28.0f, palette::kText,
                anchor::kCentre, {530, 160}, {75, y}, engine::TextAnchor::MiddleLeft);
    y -= kRowGap;
  }
  return screen;
}

}  // namespace game
