// The settings screen: the stage list's header (back, title), then one row a setting, its name
// on the left and its control on the right: two volume sliders, three on/off switches, the
// language and, where the device can buzz (a phone's browser), vibration; at the bottom the
// HOW TO PLAY button to the coach marks' lessons (the online screens put ONLINE beside it).
#include "engine/core/SceneObject.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/lang/Tr.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"
#include "game/ui/SettingsCanvas.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

// Seven rows at most (vibration in the browser: its button ends at y -380) with the note, and
// the bottom line's buttons below them (y -460 to -560) fit the 1280-unit height.
constexpr float kRowGap = 112.0f;
constexpr float kFirstRow = 380.0f;
constexpr float kControlX = 170.0f;
constexpr int kColourBlindRow = 4;
constexpr float kNoteRoom = 40.0f;  // the colour-blind note under its row
constexpr float kBottomLine = -510.0f;
constexpr Vec2 kBottomButton{320.0f, 100.0f};  // a finger's height, two side by side

float RowY(int row) {
  return kFirstRow - kRowGap * static_cast<float>(row) - (row > kColourBlindRow ? kNoteRoom : 0.0f);
}

void Label(ScreenKit& kit, engine::SceneObject* screen, const char* name, const char* text,
           int row) {
  kit.Caption(name, screen, text, 36.0f, palette::kText, anchor::kCentre, {360, 60},
              {-150, RowY(row)}, engine::TextAnchor::MiddleLeft);
}

void VolumeRow(ScreenKit& kit, engine::SceneObject* screen, const char* name, const char* text,
               int row) {
  Label(kit, screen, (std::string("txt_") + name).c_str(), text, row);
  engine::Slider* slider = engine::CreateSlider(kit.scene, std::string("slider_") + name, screen,
                                                Color::Hex(0x1A2244), palette::kCyan);
  slider->object().Find<engine::UiRect>()->Place(anchor::kCentre, anchor::kCentre, {200, 36},
                                                 {kControlX - 50.0f, RowY(row)});
  for (engine::Image* img : slider->object().FindAllInChildren<engine::Image>(true)) {
    img->SetSprite(kit.sprites.bar);
    img->SetType(engine::Image::Type::Sliced);
    img->SetBorderScale(0.5f);
  }
  // The knob rides the fill's end, so a full bar still reads as a slider.
  engine::SceneObject* area = slider->object().FindChild("Fill Area");
  engine::Image* knob =
      kit.Picture("Knob", area, kit.sprites.bar, palette::kText, {1.0f, 0.5f}, {46, 46}, {0, 0});
  kit.Picture("core", &knob->object(), kit.sprites.bar, palette::kCyan, anchor::kCentre, {26, 26},
              {0, 0});
  slider->handleRect.Reset(knob->uiRect());
  // The bar is thin; the finger's target is the bar's length and a finger's height.
  kit.TouchArea(&slider->object(), {260, kLeastTouchUnits});
  slider->SetValueSilently(1.0f);
  kit.Caption(std::string("txt_") + name + "Value", screen, "100%", 30.0f, palette::kText,
              anchor::kCentre, {100, 50}, {kControlX + 130.0f, RowY(row)},
              engine::TextAnchor::MiddleRight);
}

void SwitchRow(ScreenKit& kit, engine::SceneObject* screen, const char* name, const char* text,
               int row) {
  Label(kit, screen, (std::string("txt_") + name).c_str(), text, row);
  kit.FrameButton(std::string("btn_") + name, screen, Tr("OFF"), {}, palette::kDim, anchor::kCentre,
                  {200, 96}, {kControlX, RowY(row)}, 36.0f);
}

}  // namespace

engine::SceneObject* BuildSettingsScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "SettingsCanvas", parent, 4);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  kit.Backdrop("bg", screen, palette::kNight, true);

  kit.Header(screen, Tr("SETTINGS"), "btn_goMain", Vec2(400, 80));

  VolumeRow(kit, screen, "music", Tr("MUSIC"), 0);
  VolumeRow(kit, screen, "sound", Tr("SOUND"), 1);
  SwitchRow(kit, screen, "fullScreen", Tr("FULL SCREEN"), 2);
  SwitchRow(kit, screen, "reduceMotion", Tr("REDUCE MOTION"), 3);
  SwitchRow(kit, screen, "colourBlind", Tr("COLOUR-BLIND"), kColourBlindRow);
  kit.Caption("txt_note", screen, Tr("every kind of target gets a mark of its own"), 26.0f,
              palette::kDim, anchor::kCentre, {680, 40}, {0, RowY(kColourBlindRow) - 68});
  // Each press the next language, named in its own.
  Label(kit, screen, "txt_language", Tr("LANGUAGE"), 5);
  kit.FrameButton("btn_language", screen, "", {}, palette::kCyan, anchor::kCentre, {260, 96},
                  {kControlX + 30, RowY(5)}, 32.0f);
  // Only where the device can buzz (a phone's browser): elsewhere the switch would do nothing.
  bool vibration = engine::vibration::Available();
  if (vibration) SwitchRow(kit, screen, "vibration", Tr("VIBRATION"), 6);

  // Centred on its line, alone; the online screens move it left to put ONLINE on its right.
  engine::Button* howTo =
      kit.FrameButton("btn_howToPlay", screen, Tr("HOW TO PLAY"), {}, palette::kGold,
                      anchor::kCentre, kBottomButton, {0, kBottomLine}, 32.0f);
  // Clear of the glowing frame: a long name (German) shrinks instead of touching it.
  if (engine::SceneObject* label = howTo->object().FindChild("Text")) {
    label->Find<engine::UiRect>()->Stretch({20.0f, 8.0f, 20.0f, 8.0f});
  }

  screen->Add<SettingsCanvas>();
  return screen;
}

}  // namespace game
