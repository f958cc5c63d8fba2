// The stage-select screen: 88 entries and 87 link bars inside a vertical scroll list. The
// StageCanvas component places them in their serpentine when it is created; here they only
// get their looks, sizes and child order. A cleared entry also shows its stats and the button
// that plays its best clear.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/lang/Tr.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"
#include "game/ui/StageCanvas.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kEntrySize = 140.0f;
constexpr float kHeader = 170.0f;
constexpr float kFooter = 136.0f;   // the dock of MY LEVELS under the list
constexpr float kEdgeFade = 36.0f;  // the list fades out over this at its top and bottom
// The serpentine's first row sits at -50; this margin keeps its top edge inside the list.
constexpr float kTopMargin = 40.0f;
// 22 rows 200 apart, plus room below the last.
constexpr float kContentHeight = kTopMargin + 200.0f * 22 + 20.0f;

void BuildBar(ScreenKit& kit, engine::SceneObject* parent, int j) {
  // Every fourth bar runs down to the next row.
  bool vertical = j % 4 == 3;
  Vec2 size = vertical ? Vec2(12, 90) : Vec2(70, 12);
  engine::UiRect* bar =
      kit.Rect("bar_" + std::to_string(j), parent, anchor::kTop, size, Vec2(0.0f));
  for (auto [name, color] :
       {std::pair{"img_open", palette::kCyan}, std::pair{"img_lock", Color::Hex(0x2A3258)}}) {
    engine::Image* img =
        engine::CreateImage(kit.scene, name, &bar->object(), color, kit.sprites.bar);
    img->SetBorderScale(0.4f);
    img->uiRect()->Stretch();
    img->takesPointer = false;
  }
}

void BuildEntry(ScreenKit& kit, engine::SceneObject* parent, int i) {
  engine::UiRect* entry = kit.Rect("level_" + std::to_string(i + 1), parent, anchor::kTop,
                                   Vec2(kEntrySize), Vec2(0.0f));
  engine::SceneObject* e = &entry->object();

  engine::Button* select = kit.FrameButton("btn_select", e, "", {}, palette::kCyan, Vec2(0.5f),
                                           Vec2(kEntrySize), Vec2(0.0f), 50.0f);
  select->object().Find<engine::UiRect>()->Stretch();
  auto* number = select->object().FindChild("Text")->Find<engine::UiRect>();
  number->Stretch({0.0f, 44.0f, 0.0f, 0.0f});  // above the star mark

  engine::Image* lock =
      engine::CreateImage(kit.scene, "btn_lock", e, Color::Hex(0x5A6488, 0.8f), kit.sprites.frame);
  lock->uiRect()->Stretch();
  lock->SetBorderScale(0.75f);
  kit.Picture("icon", &lock->object(), kit.sprites.lock, Color::White(), Vec2(0.5f), Vec2(84),
              Vec2(0.0f));

  kit.Picture("img_starNot", e, kit.sprites.starEmpty, Color::Hex(0xFFD447, 0.55f), Vec2(0.5f),
              Vec2(48), Vec2(0, -24));
  kit.Picture("img_starClear", e, kit.sprites.starFull, Color::White(), Vec2(0.5f), Vec2(58),
              Vec2(0, -24));

  // A cleared level's attempts and best budget left on a tag across its lower edge (the
  // vertical bars pass under it), and on its corner the button that plays its best clear.
  // Both hidden until the list is shown with the level cleared.
  engine::Image* tag = kit.Picture("stats", e, kit.sprites.filledFrame, palette::kGold, Vec2(0.5f),
                                   Vec2(166, 34), Vec2(0, -kEntrySize * 0.5f));
  tag->SetBorderScale(0.4f);
  kit.Picture("bg", &tag->object(), kit.sprites.bar, palette::kNight, Vec2(0.5f), Vec2(158, 26),
              Vec2(0.0f));
  kit.Caption("txt_stats", &tag->object(), "", 19.0f, palette::kGold, Vec2(0.5f), Vec2(160, 30),
              Vec2(0.0f));
  tag->object().SetActive(false);
  engine::Button* watch =
      kit.FrameButton("btn_watch", e, "", kit.sprites.watch, palette::kGold, Vec2(0.5f), Vec2(64),
                      Vec2(kEntrySize * 0.5f - 14.0f, kEntrySize * 0.5f - 14.0f));
  // An opaque face under the icon: the entry's own border runs under the corner it sits on.
  kit.Picture("bg", &watch->object(), kit.sprites.bar, palette::kNight, Vec2(0.5f), Vec2(42),
              Vec2(0.0f))
      ->object()
      .MoveToFirst();
  kit.TouchArea(&watch->object());
  watch->object().SetActive(false);
}

}  // namespace

engine::SceneObject* BuildStageScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "StageCanvas", parent, 3);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  kit.Backdrop("bg", screen, palette::kNight, true);

  engine::ScrollView* list = engine::CreateScrollView(kit.scene, "scroll_list", screen);
  list->object().Find<engine::UiRect>()->Stretch({0, kFooter, 0, kHeader});
  engine::SceneObject* viewport = list->object().GetChild(0);
  engine::SceneObject* contentObject = viewport->GetChild(0);
  auto* content = contentObject->Find<engine::UiRect>();
  content->SetExtraSize({content->extraSize().x, kContentHeight});

  // Bars first, so the entries draw over their ends.
  engine::SceneObject* bars = &kit.Rect("linkBars", contentObject, anchor::kTop, Vec2(0.0f),
                                        Vec2(0.0f, -kTopMargin), anchor::kTop)
                                   ->object();
  for (int j = 0; j < StageCanvas::kBars; ++j) BuildBar(kit, bars, j);
  // The keyboard's focus, under the entries (their stats tags stay readable over it);
  // StageCanvas moves it.
  kit.Picture("img_focus", contentObject, kit.sprites.frame, palette::kGold, anchor::kTop,
              Vec2(kEntrySize + 28.0f), Vec2(0.0f));
  engine::SceneObject* entries = &kit.Rect("levelObjects", contentObject, anchor::kTop, Vec2(0.0f),
                                           Vec2(0.0f, -kTopMargin), anchor::kTop)
                                      ->object();
  for (int i = 0; i < StageCanvas::kEntries; ++i) BuildEntry(kit, entries, i);

  // The list fades into the night at its edges instead of being cut there: strips of the
  // backdrop's colour, densest at the edge; nothing of them takes the pointer.
  constexpr int kStrips = 6;
  for (int k = 0; k < kStrips; ++k) {
    float h = kEdgeFade / kStrips, alpha = 1.0f - (k + 0.5f) / kStrips;
    Color c = Color::Hex(0x070A16, alpha);
    kit.Picture("fadeTop_" + std::to_string(k), screen, {}, c, anchor::kTop, Vec2(720, h),
                Vec2(0, -kHeader - h * (k + 0.5f)));
    kit.Picture("fadeBottom_" + std::to_string(k), screen, {}, c, anchor::kBottom, Vec2(720, h),
                Vec2(0, kFooter + h * (k + 0.5f)));
  }

  // The header above the list: back, title, and the cleared count with its star.
  kit.Caption("txt_title", screen, Tr("LEVELS"), 54.0f, palette::kCyan, anchor::kTop, Vec2(360, 80),
              Vec2(0, -86));
  kit.Picture("img_starCount", screen, kit.sprites.starFull, Color::White(), Vec2(1.0f, 1.0f),
              Vec2(64), Vec2(-150, -86));
  kit.Caption("txt_starNum", screen, "0", 42.0f, palette::kGold, Vec2(1.0f, 1.0f), Vec2(110, 60),
              Vec2(-64, -86), engine::TextAnchor::MiddleLeft);
  kit.FrameButton("btn_goMain", screen, "", kit.sprites.arrowLeft, palette::kMagenta,
                  Vec2(0.0f, 1.0f), Vec2(104, 104), Vec2(76, -86));
  kit.Picture("divider", screen, kit.sprites.bar, Color::Hex(0x2CF0FF, 0.5f), anchor::kTop,
              Vec2(660, 4), Vec2(0, -kHeader + 4));

  // The player's own levels (MyLevelsPage connects it), docked below the list.
  kit.Picture("footerDivider", screen, kit.sprites.bar, Color::Hex(0x2CF0FF, 0.5f), anchor::kBottom,
              Vec2(660, 4), Vec2(0, kFooter - 4));
  engine::Button* myLevels =
      kit.FrameButton("btn_myLevels", screen, Tr("MY LEVELS"), kit.sprites.starFull, palette::kGold,
                      anchor::kBottom, Vec2(340, 96), Vec2(0, 66), 34.0f);
  kit.Picture("bg", &myLevels->object(), kit.sprites.bar, palette::kNight, Vec2(0.5f),
              Vec2(312, 70), Vec2(0.0f))
      ->object()
      .MoveToFirst();

  screen->Add<StageCanvas>();
  return screen;
}

}  // namespace game
