/*
 * Plays a level's stored best stroke back as a watched single level and shows a banner over it.
 * Watch checks the request and starts a fade, Begin runs inside that fade to set up the level and
 * the stroke, and Result is called back by the level when it ends. Result then starts a routine
 * that holds the banner for a while and fades to the stage list. Callbacks that may outlive the
 * viewer carry a handle and test it first, and a running number tells one watch from the next.
 */
#include "game/ui/ReplayViewer.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/builder/EnemyCreator.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/play/PlayState.h"
#include "game/play/StrokePlayback.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelStats.h"
#include "game/ui/GameActions.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The component of type T on the named child; a missing parent, child or component gives nullptr,
// so callers need only one test.
template <typename T>
T* Take(engine::SceneObject* parent, const char* name) {
  engine::SceneObject* o = parent ? parent->FindChild(name) : nullptr;
  return o ? o->Find<T>() : nullptr;
}

}  // namespace

ReplayViewer* ReplayViewer::Find(const engine::Scene& scene) {
  UIManager* ui = UIManager::instance(scene);
  return ui ? Take<ReplayViewer>(&ui->object(), "ReplayCanvas") : nullptr;
}

bool ReplayViewer::CanWatch(engine::Scene& scene, int level) {
  DataManager* data = DataManager::instance(scene);
  // IsLevel has to come before the array access, as it keeps an out-of-range level from being used
  // as an index. State 2 is the cleared one.
  if (!data || !DataManager::IsLevel(level) || data->levelData[static_cast<size_t>(level)] != 2) {
    return false;
  }
  return ReadLevelStats(scene.System<engine::Storage>().prefs(), level).bestClear.has_value();
}

void ReplayViewer::OnCreate() {
  txt_replay.Reset(Take<engine::Text>(&object(), "txt_replay"));
  txt_replayLevel.Reset(Take<engine::Text>(&object(), "txt_replayLevel"));
  btn_replayExit.Reset(Take<engine::Button>(&object(), "btn_replayExit"));
  engine::Handle<ReplayViewer> self(this);
  if (btn_replayExit) {
    btn_replayExit->onClick.Connect([self] {
      if (UIManager* ui = self ? UIManager::instance(self->scene()) : nullptr) {
        ui->GuardedFade(BindGameAction(GameAction::StopAndGoStageMenu));
      }
    });
  }
  if (auto* canvas = object().Find<engine::Canvas>()) canvas->SetEnabled(false);
}

void ReplayViewer::OnAfterFrame() {
  PlayState* gm = PlayState::instance(scene());
  bool watching = gm && gm->watching();
  auto* canvas = canvas_.On(object());
  // The canvas is touched only when its state differs, so an unchanged banner costs no call each
  // frame.
  if (canvas && canvas->enabled() != watching) canvas->SetEnabled(watching);
}

void ReplayViewer::Watch(int level) {
  UIManager* ui = UIManager::instance(scene());
  // Refuses while another click holds the lock, and checks the stored clear before the fade, so a
  // level that can't be watched doesn't darken the screen for nothing.
  if (!ui || ui->isLockClick || !CanWatch(scene(), level)) return;
  engine::Handle<ReplayViewer> self(this);
  ui->GuardedFade([self, level] {
    if (self) self->Begin(level);
  });
}

void ReplayViewer::Begin(int level) {
  PlayState* gm = PlayState::instance(scene());
  DataManager* data = DataManager::instance(scene());
  // Any piece missing ends the watch before anything has changed: the level starts only once both
  // its description and its stroke are at hand.
  if (!gm || !data || !gm->enemyCreator || !gm->enemyCreator->catalogue) return;
  const LevelDescription* description = gm->enemyCreator->catalogue->Find(level);
  // Read again at the black: the store is the truth, whatever the list showed.
  LevelStats stats = ReadLevelStats(scene().System<engine::Storage>().prefs(), level);
  if (!description || !stats.bestClear) return;

  std::string number = std::to_string(level + 1);
  SingleLevel watched;
  watched.level = *description;
  watched.SetTitle(Tr("level {0}"), {number});
  watched.watched = true;
  engine::Handle<ReplayViewer> self(this);
  // The level keeps this callback for as long as it is played, so it holds a handle and not a bare
  // pointer.
  watched.onResult = [self](bool cleared) {
    if (self) self->Result(cleared);
  };
  Language& lang = scene().System<Language>();
  if (txt_replay) {
    lang.Show(*txt_replay, Tr("REPLAY"));
    txt_replay->SetColor(palette::kMagenta);
  }
  if (txt_replayLevel) {
    // A best whose budget could not be read is still watched, without its budget.
    if (stats.bestLeft) {
      lang.Show(*txt_replayLevel, Tr("level {0} · best clear, {1} left"),
                {number, BudgetText(*stats.bestLeft)});
    } else {
      lang.Show(*txt_replayLevel, Tr("level {0} · best clear"), {number});
    }
  }
  // Raised before the new level starts, so a hold routine left over from an earlier watch finds a
  // different number and stops.
  ++watch_;
  gm->StartSingleLevel(std::move(watched));
  // The stroke counts its frames from this start, as it did when it was drawn.
  scene().System<StrokePlayback>().Play(std::move(*stats.bestClear), time().frameCount);
  // Put up here at once; OnAfterFrame then keeps it in step with the watching state.
  if (auto* canvas = object().Find<engine::Canvas>()) canvas->SetEnabled(true);
}

void ReplayViewer::Result(bool cleared) {
  if (txt_replay) {
    scene().System<Language>().Show(*txt_replay, cleared ? Tr("CLEARED") : Tr("NOT CLEARED"));
    txt_replay->SetColor(cleared ? palette::kGold : palette::kRed);
  }
  if (cleared) SoundManager::PlaySound("getStar");
  // The number is passed by value, so the routine remembers which watch it belongs to even if
  // another begins during the hold.
  StartRoutine(HoldThenLeave(watch_));
}

engine::Routine ReplayViewer::HoldThenLeave(int watch) {
  co_await engine::WaitSeconds{kHoldSeconds};
  // A press of the player's may hold the click lock: the list comes once it is free.
  while (true) {
    // Frames pass between turns of this loop, so everything is looked up again. The routine ends
    // if the player has already left the watch or started another.
    PlayState* gm = PlayState::instance(scene());
    UIManager* ui = UIManager::instance(scene());
    if (!gm || !gm->watching() || !ui || watch != watch_) co_return;
    if (!ui->isLockClick) {
      // Taken in the same step as the test above, so no press can claim the lock between the two.
      ui->LockClick();
      StartRoutine(ui->DoFadeInAndOut(BindGameAction(GameAction::StopAndGoStageMenu)));
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
