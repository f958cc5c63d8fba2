// The screens of the player's own levels: the "My levels" page (opened from the stage list)
// and the editor over the play field.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/editor/EditorScreen.h"
#include "game/editor/GridMarks.h"
#include "game/editor/MyLevelsPage.h"
#include "game/lang/Tr.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kLevelRowHeight = 118.0f;
constexpr float kLevelRowGap = 14.0f;
constexpr float kFirstLevelRow = -372.0f;

void BuildLevelRow(ScreenKit& kit, engine::SceneObject* list, int i) {
  float y = kFirstLevelRow - static_cast<float>(i) * (kLevelRowHeight + kLevelRowGap);
  engine::UiRect* row =
      kit.Rect("row_" + std::to_string(i + 1), list, anchor::kTop, {680, kLevelRowHeight}, {0, y});
  engine::SceneObject* r = &row->object();
  engine::Image* frame = kit.Picture("frame", r, kit.sprites.frame, Color::Hex(0x2A3258),
                                     anchor::kCentre, {680, kLevelRowHeight}, {0, 0});
  frame->SetType(engine::Image::Type::Sliced);
  frame->SetBorderScale(0.6f);
  // The buttons stay inside the row's frame; the name takes what is left of it.
  kit.Caption("txt_name", r, "#1", 22.0f, palette::kText, anchor::kCentre, {328, 46}, {-150, 20},
              engine::TextAnchor::MiddleLeft);
  kit.Caption("txt_state", r, Tr("DRAFT"), 20.0f, palette::kDim, anchor::kCentre, {328, 34},
              {-150, -24}, engine::TextAnchor::MiddleLeft);
  kit.Picture("img_star", r, kit.sprites.starFull, Color::White(), anchor::kCentre, {36, 36},
              {-186, -24});
  kit.FrameButton("btn_play", r, Tr("PLAY"), {}, palette::kCyan, anchor::kCentre, {100, 74},
                  {56, 0}, 20.0f);
  kit.FrameButton("btn_edit", r, Tr("EDIT"), {}, palette::kMagenta, anchor::kCentre, {100, 74},
                  {162, 0}, 20.0f);
  kit.FrameButton("btn_share", r, Tr("SHARE"), {}, palette::kGold, anchor::kCentre, {100, 74},
                  {268, 0}, 16.0f);
}

// A tool of the editor's side columns or bottom row: short caption, small font.
void EditorTool(ScreenKit& kit, engine::SceneObject* parent, const char* name, const char* caption,
                Color color, Vec2 anchor, Vec2 position, Vec2 size = {70, 88}) {
  kit.FrameButton(name, parent, caption, {}, color, anchor, size, position, 12.5f);
}

}  // namespace

engine::SceneObject* BuildMyLevelsScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "MyLevelsCanvas", parent, 3);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  kit.Backdrop("bg", screen, palette::kNight, true);

  kit.Caption("txt_title", screen, Tr("MY LEVELS"), 54.0f, palette::kCyan, anchor::kTop, {420, 80},
              {0, -86});
  kit.FrameButton("btn_back", screen, "", kit.sprites.arrowLeft, palette::kMagenta,
                  Vec2(0.0f, 1.0f), Vec2(104, 104), Vec2(76, -86));
  kit.Picture("divider", screen, kit.sprites.bar, Color::Hex(0x2CF0FF, 0.5f), anchor::kTop,
              {660, 4}, {0, -166});
  kit.FrameButton("btn_new", screen, Tr("NEW"), {}, palette::kCyan, anchor::kTop, {320, 96},
                  {-172, -236}, 38.0f);
  kit.FrameButton("btn_paste", screen, Tr("PASTE CODE"), {}, palette::kGold, anchor::kTop,
                  {320, 96}, {172, -236}, 34.0f);

  engine::UiRect* list = kit.Rect("list", screen, anchor::kCentre, {0, 0}, {0, 0});
  list->Stretch();
  for (int i = 0; i < MyLevelsPage::kRows; ++i) BuildLevelRow(kit, &list->object(), i);
  kit.Caption("txt_empty", screen,
              Tr("no levels yet: NEW makes one,\nPASTE CODE reads a shared one"), 24.0f,
              palette::kDim, anchor::kTop, {680, 80}, {0, -390});

  kit.FrameButton("btn_prev", screen, "", kit.sprites.arrowLeft, palette::kCyan, anchor::kBottom,
                  {96, 84}, {-150, 250});
  kit.Caption("txt_pageNum", screen, "1 / 1", 32.0f, palette::kText, anchor::kBottom, {160, 50},
              {0, 250});
  kit.FrameButton("btn_next", screen, "", kit.sprites.arrowRight, palette::kCyan, anchor::kBottom,
                  {96, 84}, {150, 250});
  kit.Caption("txt_message", screen, "", 24.0f, palette::kDim, anchor::kBottom, {690, 150},
              {0, 110});

  screen->Add<MyLevelsPage>();
  return screen;
}

engine::SceneObject* BuildEditorScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "EditorCanvas", parent, 3);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();

  // The grid and the marks over the field; presses pass through to it.
  auto* marks = engine::CreateRect(kit.scene, "marks", screen)->object().Add<GridMarks>();
  marks->uiRect()->Stretch();
  marks->dot = kit.sprites.softDot;
  marks->ring = kit.sprites.frame;
  marks->takesPointer = false;

  // Below the grid's first row: the panel with the status and the level's actions.
  engine::Image* panel = kit.Picture("panel", screen, {}, Color::Hex(0x070A16, 0.88f),
                                     anchor::kBottom, {2000, 150}, {0, 75});
  panel->takesPointer = true;
  kit.Caption("txt_title", screen, Tr("NEW LEVEL"), 24.0f, palette::kCyan, anchor::kTop, {400, 34},
              {0, -20});
  kit.Caption("txt_status", screen, "", 21.0f, palette::kText, anchor::kBottom, {580, 56},
              {0, 116});
  kit.FrameButton("btn_back", screen, "", kit.sprites.arrowLeft, palette::kMagenta, {0, 0},
                  {84, 72}, {48, 44});
  kit.FrameButton("btn_play", screen, Tr("PLAY"), kit.sprites.arrowRight, palette::kCyan,
                  anchor::kBottom, {176, 72}, {-150, 44}, 28.0f);
  kit.FrameButton("btn_publish", screen, Tr("PUBLISH"), {}, palette::kGold, anchor::kBottom,
                  {176, 72}, {36, 44}, 28.0f);
  kit.FrameButton("btn_watch", screen, Tr("WATCH"), {}, palette::kGreen, anchor::kBottom, {150, 72},
                  {210, 44}, 26.0f);

  // The tools stand in the margins left and right of the grid.
  const Vec2 left{0.0f, 0.0f}, right{1.0f, 0.0f};
  struct Side {
    const char* name;
    const char* caption;
    Color color;
  };
  const Side leftTools[] = {
      {"btn_undo", Tr("UNDO"), palette::kCyan},     {"btn_redo", Tr("REDO"), palette::kCyan},
      {"btn_move", Tr("MOVE"), palette::kMagenta},  {"btn_turn", Tr("TURN"), palette::kMagenta},
      {"btn_time", Tr("TIME\n2s"), palette::kGold}, {"btn_delete", Tr("DEL"), palette::kRed},
  };
  const Side rightTools[] = {
      {"btn_plain", Tr("PLAIN"), palette::kCyan},  {"btn_bomb", Tr("BOMB"), palette::kRed},
      {"btn_fat", Tr("FAT"), palette::kGreen},     {"btn_mars", Tr("MARS"), palette::kGold},
      {"btn_still", Tr("STILL"), palette::kDim},   {"btn_swing", Tr("SWING"), palette::kMagenta},
      {"btn_path", Tr("PATH"), palette::kMagenta}, {"btn_sequence", Tr("SEQ"), palette::kMagenta},
  };
  float y = 1180.0f;
  for (const Side& t : leftTools) {
    EditorTool(kit, screen, t.name, t.caption, t.color, left, {36, y});
    y -= 104.0f;
  }
  y = 1180.0f;
  for (const Side& t : rightTools) {
    EditorTool(kit, screen, t.name, t.caption, t.color, right, {-36, y});
    y -= 104.0f;
  }

  screen->Add<EditorScreen>();
  return screen;
}

}  // namespace game
