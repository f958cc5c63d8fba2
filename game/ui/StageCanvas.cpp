/*
 * Lays the levels out as a winding path and shows the player's progress on it. OnCreate looks up
 * the widgets, connects the buttons and calls Init, which numbers and places the entries;
 * SetStageData paints the marks from the progress store and has to run again for a later change to
 * show. A level index counts from 0 and picks the child, the position and the stored state alike;
 * only the label adds one. Button presses and the Enter key meet in Select, which takes the click
 * lock and starts the fade into the level.
 */
#include "game/ui/StageCanvas.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/audio/SoundCues.h"
#include "game/audio/SoundManager.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelStats.h"
#include "game/ui/GameActions.h"
#include "game/ui/ReplayViewer.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// A null parent gives null, so lookups can be nested and a gap anywhere in the path ends as one
// null to test.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
  return parent ? parent->FindChild(name) : nullptr;
}

void SetChildActive(engine::SceneObject* parent, const char* name, bool on) {
  if (engine::SceneObject* c = Child(parent, name)) c->SetActive(on);
}

// 0 is locked, 1 open and 2 cleared, as SetStageData reads them. The index is not checked, so
// callers have to stay within the stored levels.
int LevelState(const DataManager& data, int level) {
  return data.levelData[static_cast<size_t>(level)];
}

// "3 tries · 46%" on a cleared level's tag, what of it is known; the watch button when its best
// clear is kept.
void ShowStats(engine::SceneObject* entry, engine::Scene& scene, int level, bool cleared) {
  LevelStats stats;
  // Stored figures are read for cleared levels only; any other keeps a default LevelStats.
  if (cleared) stats = ReadLevelStats(scene.System<engine::Storage>().prefs(), level);
  std::string tries = std::to_string(stats.attempts);
  std::string left = stats.bestLeft ? BudgetText(*stats.bestLeft) : "";
  engine::SceneObject* tag = Child(entry, "stats");
  if (auto* t = tag ? tag->FindInChildren<engine::Text>(true) : nullptr) {
    Language& lang = scene.System<Language>();
    if (stats.attempts > 0 && stats.bestLeft) {
      lang.Show(*t, TrN("{0} try · {1}", "{0} tries · {1}", stats.attempts), {tries, left});
    } else if (stats.attempts > 0) {
      lang.Show(*t, TrN("{0} try", "{0} tries", stats.attempts), {tries});
    } else {
      // Without a count of attempts the budget stands alone. It may be empty, and then the tag is
      // hidden below.
      t->SetText(left);
    }
  }
  if (tag) tag->SetActive(stats.attempts > 0 || stats.bestLeft);
  SetChildActive(entry, "btn_watch", stats.bestClear.has_value());
}

}  // namespace

// Rows hold four entries, 180 apart across and 200 down, and every second row runs backwards, so
// the x pattern repeats after eight. Entry 5 has r = 1 and m = 5, which gives (90, -250).
engine::Vec2 StageCanvas::EntryPosition(int i) {
  int r = i / 4, m = i % 8;
  static constexpr float kX[8] = {-270, -90, 90, 270, 270, 90, -90, -270};
  return {kX[m], -200.0f * r - 50.0f};
}

// Each bar lies midway between entries j and j + 1. Bar 5 joins x = 90 and x = -90 in the second
// row, so it sits at (0, -250); bar 3 joins (270, -50) and (270, -250), so it sits at (270, -150).
// A change to EntryPosition needs the matching change here.
engine::Vec2 StageCanvas::BarPosition(int j) {
  int r = j / 4, m = j % 8;
  float y = -200.0f * r - 50.0f;
  switch (m) {
    case 3:
      return {270.0f, y - 100.0f};  // down the right edge after a left-to-right row
    case 7:
      return {-270.0f, y - 100.0f};  // down the left edge after a right-to-left row
    case 0:
    case 6:
      return {-180.0f, y};
    case 1:
    case 5:
      return {0.0f, y};
    default:
      return {180.0f, y};  // 2 or 4
  }
}

void StageCanvas::OnCreate() {
  engine::SceneObject* root = &object();
  engine::SceneObject* list = Child(root, "scroll_list");
  scroll_list.Reset(list ? list->Find<engine::ScrollView>() : nullptr);
  engine::SceneObject* content = Child(Child(list, "Viewport"), "Content");
  levelObjects.Reset(Child(content, "levelObjects"));
  linkBars.Reset(Child(content, "linkBars"));
  engine::SceneObject* count = Child(root, "txt_starNum");
  txt_starNum.Reset(count ? count->Find<engine::Text>() : nullptr);
  img_focus.Reset(Child(content, "img_focus"));
  if (img_focus) img_focus->SetActive(false);
  engine::SceneObject* back = Child(root, "btn_goMain");
  btn_goMain.Reset(back ? back->Find<engine::Button>() : nullptr);

  engine::Handle<StageCanvas> self(this);
  if (btn_goMain) {
    btn_goMain->onClick.Connect([self] {
      if (self) self->GoMain();
    });
  }
  // Stops at the smaller of kEntries and the children present, so a shorter list in the scene is
  // accepted.
  for (int i = 0; levelObjects && i < kEntries && i < levelObjects->childCount(); ++i) {
    engine::SceneObject* select = Child(levelObjects->GetChild(i), "btn_select");
    if (auto* button = select ? select->Find<engine::Button>() : nullptr) {
      // Each action keeps its own level index.
      button->onClick.Connect([self, i] {
        if (self) self->Select(i);
      });
    }
    engine::SceneObject* watch = Child(levelObjects->GetChild(i), "btn_watch");
    if (auto* button = watch ? watch->Find<engine::Button>() : nullptr) {
      button->onClick.Connect([self, i] {
        if (self) self->Watch(i);
      });
    }
  }
  Init();
}

void StageCanvas::GoMain() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui || ui->isLockClick) return;
  ui->LockClick();
  StartRoutine(ui->DoFadeInAndOut(BindGameAction(GameAction::GoMain)));
  SoundManager::PlaySound("buttonClick");
}

// The level is stored before the fade begins, so it is already in place when the bound StartGame
// action runs.
void StageCanvas::Select(int level) {
  UIManager* ui = UIManager::instance(scene());
  DataManager* data = DataManager::instance(scene());
  if (!ui || !data || ui->isLockClick) return;
  ui->LockClick();
  // A locked level only costs the press its 0.5 s lock (and says so, softly).
  if (LevelState(*data, level) == 0) {
    // SetStageData hides btn_select on locked levels, but Enter can still bring one here.
    cues::Play(cues::kLocked);
    return;
  }
  data->gameLevel = level;  // reaches the device when the level start saves
  StartRoutine(ui->DoFadeInAndOut(BindGameAction(GameAction::StartGame)));
  SoundManager::PlaySound("buttonClick");
}

// Takes no click lock and does not ask whether a clear is kept; ShowStats offers the button only
// when there is one.
void StageCanvas::Watch(int level) {
  if (ReplayViewer* viewer = ReplayViewer::Find(scene())) viewer->Watch(level);
}

void StageCanvas::Init() {
  for (int i = 0; levelObjects && i < kEntries && i < levelObjects->childCount(); ++i) {
    engine::SceneObject* select = Child(levelObjects->GetChild(i), "btn_select");
    if (auto* label = select ? select->FindInChildren<engine::Text>(true) : nullptr) {
      label->SetText(std::to_string(i + 1));
    }
  }
  // The bars are reached by position: the list's first child is the viewport, whose first
  // child is the content.
  engine::SceneObject* view = scroll_list ? scroll_list->object().GetChild(0) : nullptr;
  engine::SceneObject* content = view ? view->GetChild(0) : nullptr;
  engine::SceneObject* bars = Child(content, "linkBars");
  for (int j = 0; bars && j < bars->childCount(); ++j) {
    engine::SceneObject* bar = bars->GetChild(j);
    // A bar past the last pair would have no second entry to join.
    if (j >= kBars) {
      bar->SetActive(false);
      continue;
    }
    bar->transform.SetLocalPosition(engine::Vec3(BarPosition(j), 0.0f));
  }
  for (int i = 0; levelObjects && i < levelObjects->childCount(); ++i) {
    engine::SceneObject* entry = levelObjects->GetChild(i);
    if (i >= kEntries) {
      entry->SetActive(false);
      continue;
    }
    entry->transform.SetLocalPosition(engine::Vec3(EntryPosition(i), 0.0f));
  }
}

void StageCanvas::SetStageData() {
  DataManager* data = DataManager::instance(scene());
  if (!data) return;
  int count = 0;
  for (int i = 0; levelObjects && i < kEntries && i < levelObjects->childCount(); ++i) {
    engine::SceneObject* entry = levelObjects->GetChild(i);
    int s = LevelState(*data, i);
    SetChildActive(entry, "img_starClear", s == 2);
    SetChildActive(entry, "img_starNot", s == 1);
    SetChildActive(entry, "btn_select", s != 0);
    SetChildActive(entry, "btn_lock", s == 0);
    ShowStats(entry, scene(), i, s == 2);
    if (s == 2) ++count;
  }
  for (int j = 0; linkBars && j < kBars && j < linkBars->childCount(); ++j) {
    engine::SceneObject* bar = linkBars->GetChild(j);
    // j + 1 stays in range because kBars is one less than kEntries: the last bar, 86, reads levels
    // 86 and 87.
    bool open = LevelState(*data, j) == 2 && LevelState(*data, j + 1) == 2;
    SetChildActive(bar, "img_open", open);
    SetChildActive(bar, "img_lock", !open);
  }
  if (txt_starNum) txt_starNum->SetText(std::to_string(count));
  // With the focus reset, the next arrow starts again from the player's current level.
  focus = -1;
  if (img_focus) img_focus->SetActive(false);
}

// Searches by position, not index, because the index falls from left to right in every second row.
// Right from entry 5 looks for (270, -250) and finds entry 4; Right from entry 3 looks for x =
// 450, finds nothing and returns 3.
int StageCanvas::Neighbour(int from, int dx, int dy) {
  engine::Vec2 want = EntryPosition(from) + engine::Vec2(180.0f * dx, 200.0f * dy);
  for (int i = 0; i < kEntries; ++i) {
    // The tolerance absorbs float rounding and is far below the spacing of 180, so at most one
    // entry can match.
    if (glm::distance(EntryPosition(i), want) < 1.0f) return i;
  }
  return from;
}

void StageCanvas::OnFrame() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui || ui->currentMenuState != eMenuState::stage) return;
  const engine::Input& input = scene().System<engine::Input>();
  static constexpr struct {
    engine::Key key;
    int dx, dy;
  } kArrows[] = {{engine::Key::Left, -1, 0},
                 {engine::Key::Right, 1, 0},
                 {engine::Key::Up, 0, 1},
                 {engine::Key::Down, 0, -1}};
  DataManager* data = DataManager::instance(scene());
  // Falls back to the first level when the store is absent or its level is not a valid one.
  int current =
      data && DataManager::IsLevel(data->gameLevel) ? static_cast<int>(data->gameLevel) : 0;
  for (const auto& arrow : kArrows) {
    if (!input.GetKeyDown(arrow.key)) continue;
    // The first arrow shows the focus where the player is.
    MoveFocus(focus < 0 ? current : Neighbour(focus, arrow.dx, arrow.dy));
  }
  // Read after the arrows, so an arrow and Enter in the same frame open the entry just reached.
  if (input.GetKeyDown(engine::Key::Enter)) Select(focus < 0 ? current : focus);
}

void StageCanvas::MoveFocus(int to) {
  // Stored before the checks below, so Enter follows the arrows even where no frame can be drawn.
  focus = to;
  engine::SceneObject* entry = levelObjects ? levelObjects->GetChild(to) : nullptr;
  if (!img_focus || !entry) return;
  img_focus->SetActive(true);
  // The frame is a child of the content while entries are children of levelObjects, so the two
  // offsets are added to bring the entry into the content's units.
  img_focus->transform.SetLocalPosition(levelObjects->transform.localPosition() +
                                        entry->transform.localPosition());
  // Scrolls so the focused entry stands in the middle of the list where the list allows.
  auto* content = levelObjects->parent() ? levelObjects->parent()->Find<engine::UiRect>() : nullptr;
  engine::SceneObject* view = scroll_list ? scroll_list->object().GetChild(0) : nullptr;
  auto* viewport = view ? view->Find<engine::UiRect>() : nullptr;
  if (!content || !viewport) return;
  float travel = content->rect().height - viewport->rect().height;
  // The content fits in the viewport, so there is nothing to scroll, and the division below would
  // have no valid divisor.
  if (travel <= 0.0f) return;
  float depth = -img_focus->transform.localPosition().y;
  // Fraction 1 is the top of the list. With a content of 4500 and a viewport of 900, travel is
  // 3600; an entry at depth 1050 gives 1050 - 450 = 600 from the top, so the fraction is 1 - 600 /
  // 3600, about 0.83. The clamp keeps the first and last rows from scrolling past the ends.
  float fromTop = std::clamp(depth - viewport->rect().height * 0.5f, 0.0f, travel);
  // Ends any leftover drag motion first, so that it does not carry the list away from the focused
  // entry.
  scroll_list->StopCoasting();
  scroll_list->ScrollToFraction(1.0f - fromTop / travel);
}

}  // namespace game
