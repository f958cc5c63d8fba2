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
#include "game/editor/LevelPreview.h"
#include "game/editor/MyLevelsPage.h"
#include "game/lang/Tr.h"
#include "game/scene/GameScene.h"
#include "game/scene/PlayAuthoring.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"
#include "game/targets/TargetColors.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

// Rows hang from the top edge by their centres. The first spans -290 to -430, which leaves 6 units
// under the NEW and PASTE CODE buttons, whose lower edge is at -284.
constexpr float kLevelRowHeight = 140.0f;
constexpr float kLevelRowGap = 10.0f;
constexpr float kFirstLevelRow = -360.0f;
// Every button of these screens is a touch target of at least 88 canvas units (44 CSS pixels
// when the page is 360 pixels wide) with a caption of at least 22 (11 pixels).
constexpr float kRowButtonFont = 22.0f;
constexpr float kToolFont = 22.0f;
// The columns step by 100 units, so the height of 92 leaves 8 between neighbours. A taller tool
// needs a longer step in BuildEditorScreen.
constexpr Vec2 kToolSize{100, 92};

// Lays out one row with placeholder texts, the same for each row apart from its name and height.
// The index counts from 0 but the object names from 1, so i = 0 makes "row_1".
void BuildLevelRow(ScreenKit& kit, engine::SceneObject* list, int i) {
  // The step is 140 + 10 = 150 units downwards: -360 for i = 0, -510 for i = 1, -660 for i = 2.
  float y = kFirstLevelRow - static_cast<float>(i) * (kLevelRowHeight + kLevelRowGap);
  engine::UiRect* row =
      kit.Rect("row_" + std::to_string(i + 1), list, anchor::kTop, {690, kLevelRowHeight}, {0, y});
  engine::SceneObject* r = &row->object();
  engine::Image* frame = kit.Picture("frame", r, kit.sprites.frame, Color::Hex(0x2A3258),
                                     anchor::kCentre, {690, kLevelRowHeight}, {0, 0});
  // Sliced keeps the frame's corners in shape when the picture is drawn as wide as 690 x 140.
  frame->SetType(engine::Image::Type::Sliced);
  frame->SetBorderScale(0.6f);
  // The field in small at the left; the name and the state over the row's buttons.
  engine::UiRect* preview = kit.Rect("preview", r, anchor::kCentre, {54, 96}, {-308, 0});
  // The 54 x 96 box has the proportions of the 720 x 1280 reference screen. If it is resized, keep
  // 9:16.
  auto* field = preview->object().Add<LevelPreview>();
  field->dot = kit.sprites.softDot;
  field->takesPointer = false;
  kit.Caption("txt_name", r, "#1", 26.0f, palette::kText, anchor::kCentre, {420, 40}, {-65, 42},
              engine::TextAnchor::MiddleLeft);
  kit.Caption("txt_state", r, Tr("DRAFT"), 20.0f, palette::kDim, anchor::kCentre, {200, 40},
              {190, 42}, engine::TextAnchor::MiddleRight);
  kit.Picture("img_star", r, kit.sprites.starFull, Color::White(), anchor::kCentre, {34, 34},
              {312, 42});
  struct RowButton {
    const char* name;
    const char* caption;
    Color color;
  };
  // Listed from left to right as they stand in the row.
  const RowButton buttons[] = {
      {"btn_play", Tr("PLAY"), palette::kCyan},   {"btn_edit", Tr("EDIT"), palette::kMagenta},
      {"btn_share", Tr("SHARE"), palette::kGold}, {"btn_copy", Tr("COPY"), palette::kCyan},
      {"btn_name", Tr("NAME"), palette::kGreen},  {"btn_delete", Tr("DEL"), palette::kRed},
  };
  // Centres run from -233 in steps of 105 to 292. The last button, 104 wide, ends at 344, just
  // inside the row's half width of 345, so a seventh or a wider one would stick out.
  float x = -233.0f;
  for (const RowButton& b : buttons) {
    kit.FrameButton(b.name, r, b.caption, {}, b.color, anchor::kCentre, {104, 92}, {x, -22},
                    kRowButtonFont);
    x += 105.0f;
  }
}

// A tool of the editor's side columns: short caption, a touch target's size.
void EditorTool(ScreenKit& kit, engine::SceneObject* parent, const char* name, const char* caption,
                Color color, Vec2 anchor, Vec2 position) {
  kit.FrameButton(name, parent, caption, {}, color, anchor, kToolSize, position, kToolFont);
}

}  // namespace

// Builds the page hidden and returns the canvas's object. Everything is placed from the screen's
// top or bottom edge, so a taller canvas opens space in the middle.
engine::SceneObject* BuildMyLevelsScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "MyLevelsCanvas", parent, 3);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  // The backdrop takes the pointer, so a press between the buttons does not fall through to the
  // field.
  kit.Backdrop("bg", screen, palette::kNight, true);

  kit.Header(screen, Tr("MY LEVELS"), "btn_back");
  // The two buttons are 320 wide with centres at -172 and 172, which leaves a gap of 24 units in
  // the middle.
  kit.FrameButton("btn_new", screen, Tr("NEW"), {}, palette::kCyan, anchor::kTop, {320, 96},
                  {-172, -236}, 38.0f);
  kit.FrameButton("btn_paste", screen, Tr("PASTE CODE"), {}, palette::kGold, anchor::kTop,
                  {320, 96}, {172, -236}, 34.0f);

  engine::UiRect* list = kit.Rect("list", screen, anchor::kCentre, {0, 0}, {0, 0});
  // The rows are anchored to the top of this rect, so it must fill the screen. Left at its zero
  // size in the centre, it would start the rows 360 units below the middle.
  list->Stretch();
  // The rows are a fixed set of kRows, built once; the arrows and the page number below serve a
  // list that is longer.
  for (int i = 0; i < MyLevelsPage::kRows; ++i) BuildLevelRow(kit, &list->object(), i);
  // This text spans -350 to -430, within the first row's place, so it and that row should not be
  // visible together.
  kit.Caption("txt_empty", screen,
              Tr("no levels yet: NEW makes one,\nPASTE CODE reads a shared one"), 24.0f,
              palette::kDim, anchor::kTop, {680, 80}, {0, -390});

  kit.FrameButton("btn_prev", screen, "", kit.sprites.arrowLeft, palette::kCyan, anchor::kBottom,
                  {96, 88}, {-150, 200});
  kit.Caption("txt_pageNum", screen, "1 / 1", 32.0f, palette::kText, anchor::kBottom, {160, 50},
              {0, 200});
  kit.FrameButton("btn_next", screen, "", kit.sprites.arrowRight, palette::kCyan, anchor::kBottom,
                  {96, 88}, {150, 200});
  // The message box reaches from 10 to 150 above the bottom edge, and the 88 unit high buttons at
  // 200 start at 156. A higher box would run under them.
  kit.Caption("txt_message", screen, "", 24.0f, palette::kDim, anchor::kBottom, {690, 140},
              {0, 80});
  // After a deletion: the way back, above the message saying what went.
  kit.FrameButton("btn_undoDelete", screen, Tr("UNDO"), {}, palette::kGold, anchor::kBottom,
                  {140, 88}, {-272, 200}, 28.0f)
      ->object()
      .SetActive(false);

  // The root made by BuildScreens is still inactive here, so the page's creation step waits until
  // the whole tree stands.
  screen->Add<MyLevelsPage>();
  return screen;
}

// Builds the editor without a backdrop, so the field stays visible and can be pressed between the
// bars and the tool columns. Siblings made later draw over earlier ones, which is why the marks
// come first and the buttons last.
engine::SceneObject* BuildEditorScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "EditorCanvas", parent, 3);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();

  // The grid, the field's edges and the marks over the field; presses pass through to it.
  auto* marks = engine::CreateRect(kit.scene, "marks", screen)->object().Add<GridMarks>();
  marks->uiRect()->Stretch();
  marks->dot = kit.sprites.softDot;
  marks->ring = kit.sprites.frame;
  // The marks cover the whole screen; if they took the pointer, no press would get through to the
  // field.
  marks->takesPointer = false;
  // The editor's constant is half the height in view, while the marks want the full height.
  marks->viewHeight = 2.0f * EditorScreen::kViewHalfHeight;
  // The field lies flat in the world, so its two screen directions are world x and z, and y is
  // dropped here and in the lines below.
  marks->viewCentre = {kCameraRestPosition.x, kCameraRestPosition.z};
  marks->fieldCentre = {kBoundaryCentre.x, kBoundaryCentre.z};
  marks->fieldSize = {kBoundarySize.x, kBoundarySize.z};
  // The chosen motion's captions (its timing, its steps' order), placed by the editor.
  engine::UiRect* labels = kit.Rect("labels", screen, anchor::kCentre, {0, 0}, {0, 0});
  labels->Stretch();
  // A fixed pool of kLabels captions, hidden and empty until one is needed. They ignore the
  // pointer because they lie over the field.
  for (int i = 0; i < EditorScreen::kLabels; ++i) {
    engine::Text* label = kit.Caption("lbl_" + std::to_string(i), &labels->object(), "", 22.0f,
                                      palette::kGold, anchor::kCentre, {260, 30}, {0, 0});
    label->takesPointer = false;
    label->object().SetActive(false);
  }

  // Above the field: the level's name, the status and, while the solver works, its bar.
  engine::Image* top = kit.Picture("panel_top", screen, {}, Color::Hex(0x070A16, 0.9f),
                                   anchor::kTop, {2000, 104}, {0, -52});
  // Picture switches the pointer off, so it is switched on again here to keep presses on the bar
  // from reaching the field. The width of 2000 covers canvases wider than 720.
  top->takesPointer = true;
  kit.Caption("txt_title", screen, Tr("NEW LEVEL"), 26.0f, palette::kCyan, anchor::kTop, {600, 34},
              {0, -20});
  kit.Caption("txt_status", screen, "", 24.0f, palette::kText, anchor::kTop, {700, 60}, {0, -68});
  // The track spans -96 to -104, flush with the lower edge of the 104 unit high panel.
  engine::UiRect* track = kit.Rect("progress", screen, anchor::kTop, {600, 8}, {0, -100});
  engine::Image* bar = kit.Picture("img_progress", &track->object(), kit.sprites.bar,
                                   palette::kGold, anchor::kCentre, {0, 0}, {0, 0});
  // The bar's extent comes from its anchors, as fractions of the track: 0 to 0.2 of 600 units is
  // 120. The extra size must be zero, or it would be added to that.
  bar->uiRect()->SetAnchors({0.0f, 0.0f}, {0.2f, 1.0f});
  bar->uiRect()->SetExtraSize({0, 0});
  bar->object().SetActive(false);

  // Below the field's edge, clear of the launcher: the level's actions.
  engine::Image* panel = kit.Picture("panel", screen, {}, Color::Hex(0x070A16, 0.9f),
                                     anchor::kBottom, {2000, 104}, {0, 52});
  // As with the top panel, a press beside the buttons stops here instead of acting on the field.
  panel->takesPointer = true;
  kit.FrameButton("btn_back", screen, "", kit.sprites.arrowLeft, palette::kMagenta, {0, 0},
                  {100, 92}, {56, 52});
  kit.FrameButton("btn_play", screen, Tr("PLAY"), kit.sprites.arrowRight, palette::kCyan,
                  anchor::kBottom, {180, 92}, {-150, 52}, 28.0f);
  kit.FrameButton("btn_publish", screen, Tr("PUBLISH"), {}, palette::kGold, anchor::kBottom,
                  {190, 92}, {50, 52}, 28.0f);
  // CANCEL has the same place and size as PUBLISH and starts hidden. Whoever shows one must hide
  // the other, or they overlap.
  kit.FrameButton("btn_cancel", screen, Tr("CANCEL"), {}, palette::kRed, anchor::kBottom, {190, 92},
                  {50, 52}, 28.0f)
      ->object()
      .SetActive(false);
  kit.FrameButton("btn_watch", screen, Tr("WATCH"), {}, palette::kGreen, anchor::kBottom, {150, 92},
                  {240, 52}, 26.0f);

  // The tools stand in the margins left and right of the grid; the kinds in their targets'
  // colours.
  const Vec2 left{0.0f, 0.0f}, right{1.0f, 0.0f};
  // One entry of a tool column; the object name is what the tool can be looked up by, the caption
  // is only its first text.
  struct Side {
    const char* name;
    const char* caption;
    Color color;
  };
  // Both tables run from top to bottom. Captions with a line break take two lines inside the 100 x
  // 92 frame.
  const Side leftTools[] = {
      {"btn_undo", Tr("UNDO"), palette::kCyan},     {"btn_redo", Tr("REDO"), palette::kCyan},
      {"btn_move", Tr("MOVE"), palette::kMagenta},  {"btn_turn", Tr("TURN"), palette::kMagenta},
      {"btn_time", Tr("TIME\n2s"), palette::kGold}, {"btn_delete", Tr("DEL"), palette::kRed},
  };
  const Side rightTools[] = {
      {"btn_plain", Tr("PLAIN"), kPlainColor},
      {"btn_bomb", Tr("BOMB"), kBombColor},
      {"btn_fat", Tr("FAT"), kFatColor},
      {"btn_mars", Tr("MARS"), kMarsColor},
      {"btn_kind", Tr("MAKE\nPLAIN"), palette::kText},
      {"btn_still", Tr("STILL"), palette::kDim},
      {"btn_swing", Tr("SWING"), palette::kMagenta},
      {"btn_path", Tr("PATH"), palette::kMagenta},
      {"btn_sequence", Tr("SEQ"), palette::kMagenta},
  };
  // Heights count up from the bottom corners. The six left tools end at 616 and the nine right
  // ones at 316, whose lower edge of 270 is well above the bottom panel's 104. At 1280 units of
  // height the first tool's top, 1162, stays 14 below the top panel.
  float y = 1116.0f;
  for (const Side& t : leftTools) {
    EditorTool(kit, screen, t.name, t.caption, t.color, left, {56, y});
    y -= 100.0f;
  }
  y = 1116.0f;
  for (const Side& t : rightTools) {
    // The right column mirrors the left: its anchor is the right corner, so the offset of 56 is
    // negative and leaves 6 units to the edge.
    EditorTool(kit, screen, t.name, t.caption, t.color, right, {-56, y});
    y -= 100.0f;
  }

  screen->Add<EditorScreen>();
  return screen;
}

}  // namespace game
