// The screen controller's menu states, transitions, fade, click lock, sound switch and title.

// The in-game, result and stage-select operations and the back key are in UIManagerScreens.cpp.
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/levels/DailyBook.h"
#include "game/play/PlayEvents.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DailyRecord.h"
#include "game/progress/DataManager.h"
#include "game/services/AdsEvents.h"
#include "game/services/AdsManager.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/GameActions.h"
#include "game/ui/HintGuide.h"
#include "game/ui/SettingsCanvas.h"
#include "game/ui/StageCanvas.h"
#include "game/ui/StarBurst.h"

namespace game {

UIManager* UIManager::instance() { return engine::PerScene<UIManager>::Get(); }
UIManager* UIManager::instance(const engine::Scene& scene) {
  return engine::PerScene<UIManager>::Get(&scene);
}

namespace {

// Passes a null parent through as null, so OnCreate can chain lookups: without a ResultCanvas,
// `clear` and `txt_clear` below it simply end up empty.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
  return parent ? parent->FindChild(name) : nullptr;
}

template <typename T>
T* Take(engine::SceneObject* o) {
  return o ? o->Find<T>() : nullptr;
}

// Switches the Canvas component and leaves the object's own active flag alone; a null root or one
// without a canvas is skipped.
void EnableCanvas(engine::SceneObject* root, bool on) {
  if (auto* canvas = Take<engine::Canvas>(root)) canvas->SetEnabled(on);
}

}  // namespace

// Roots are looked up before the widgets under them, and AttachButtons comes after both because it
// connects just the buttons whose handles are already filled. A widget missing from the scene
// leaves an empty handle, so later code tests handles before use.
void UIManager::OnCreate() {
  engine::PerScene<UIManager>::Set(scene(), this);
  engine::SceneObject* self = &object();
  StartMenuCanvas.Reset(Child(self, "StartMenuCanvas"));
  InGameCanvas.Reset(Child(self, "InGameCanvas"));
  ResultCanvas.Reset(Child(self, "ResultCanvas"));
  stageCanvas.Reset(Take<StageCanvas>(Child(self, "StageCanvas")));
  settingsCanvas.Reset(Take<SettingsCanvas>(Child(self, "SettingsCanvas")));
  MyLevelsCanvas.Reset(Child(self, "MyLevelsCanvas"));
  OnlineCanvas.Reset(Child(self, "OnlineCanvas"));
  AccountCanvas.Reset(Child(self, "AccountCanvas"));
  EditorCanvas.Reset(Child(self, "EditorCanvas"));
  HowToPlayCanvas.Reset(Child(self, "HowToPlayCanvas"));

  engine::SceneObject* start = StartMenuCanvas.Get();
  btn_start.Reset(Take<engine::Button>(Child(start, "btn_start")));
  btn_level.Reset(Take<engine::Button>(Child(start, "btn_level")));
  TitleObject.Reset(Child(start, "TitleObject"));
  txt_neo.Reset(Take<engine::Text>(Child(TitleObject.Get(), "txt_neo")));
  btn_sound.Reset(Take<engine::Button>(Child(start, "btn_sound")));
  btn_daily.Reset(Take<engine::Button>(Child(start, "btn_daily")));
  btn_settings.Reset(Take<engine::Button>(Child(start, "btn_settings")));

  engine::SceneObject* inGame = InGameCanvas.Get();
  txt_level.Reset(Take<engine::Text>(Child(inGame, "txt_level")));
  txt_timeAmount.Reset(Take<engine::Text>(Child(inGame, "txt_timeAmount")));
  slider_timeAmount.Reset(Take<engine::Slider>(Child(inGame, "slider_timeAmount")));
  img_hand.Reset(Take<engine::Image>(Child(inGame, "img_hand")));
  btn_goStage.Reset(Take<engine::Button>(Child(inGame, "btn_goStage")));

  engine::SceneObject* result = ResultCanvas.Get();
  clear.Reset(Child(result, "clear"));
  fail.Reset(Child(result, "fail"));
  txt_clear.Reset(Take<engine::Text>(Child(clear.Get(), "txt_clear")));
  txt_fail.Reset(Take<engine::Text>(Child(fail.Get(), "txt_fail")));
  btn_goMain.Reset(Take<engine::Button>(Child(result, "btn_goMain")));
  btn_nextLevel.Reset(Take<engine::Button>(Child(result, "btn_nextLevel")));
  btn_nextLevelAds.Reset(Take<engine::Button>(Child(result, "btn_nextLevelAds")));
  btn_restart.Reset(Take<engine::Button>(Child(result, "btn_restart")));
  btn_hint.Reset(Take<engine::Button>(Child(result, "btn_hint")));
  btn_goSettings.Reset(Take<engine::Button>(Child(HowToPlayCanvas.Get(), "btn_goSettings")));

  AttachButtons();
  SubscribeToNews();
  if (img_fade) img_fade->object().SetActive(false);
}

// img_fade is authored with the scene, so a clone must have it pointed at its own copy; the other
// widget handles are filled by name in OnCreate.
void UIManager::RemapReferences(const engine::CloneMap& map) { map.Remap(img_fade); }

// The click handlers hold a Handle rather than `this`, so a click that arrives after the component
// is gone does nothing. The actions go through GuardedFade, except for the rewarded video and the
// sound switch, which take the click lock themselves.
void UIManager::AttachButtons() {
  engine::Handle<UIManager> self(this);
  auto fadeTo = [self](GameAction action) {
    return [self, action] {
      if (self) self->GuardedFade(BindGameAction(action));
    };
  };
  if (btn_start) btn_start->onClick.Connect(fadeTo(GameAction::StartGame));
  if (btn_level) btn_level->onClick.Connect(fadeTo(GameAction::ShowStageMenu));
  if (btn_daily) btn_daily->onClick.Connect(fadeTo(GameAction::StartDaily));
  if (btn_goStage) btn_goStage->onClick.Connect(fadeTo(GameAction::StopAndGoStageMenu));
  if (btn_goMain) btn_goMain->onClick.Connect(fadeTo(GameAction::GoMain));
  if (btn_nextLevel) btn_nextLevel->onClick.Connect(fadeTo(GameAction::NextLevel));
  if (btn_restart) btn_restart->onClick.Connect(fadeTo(GameAction::RestartLevel));
  if (btn_hint) {
    // A retry that shows the stored clearing stroke as a guide line on the field.
    btn_hint->onClick.Connect([self] {
      if (!self) return;
      // HintGuide is told first, so its request is in place when the restart begins.
      self->GuardedFade([restart = BindGameAction(GameAction::RestartLevel)] {
        if (HintGuide* hint = HintGuide::Find()) hint->ShowNextAttempt();
        restart();
      });
    });
  }
  if (btn_settings) {
    btn_settings->onClick.Connect([self] {
      if (self)
        self->GuardedFade([self] {
          // Tested again because the fade runs this about 0.25 s after the click, and the
          // controller may be gone by then.
          if (self) self->ShowSettings();
        });
    });
  }
  if (btn_goSettings) {
    btn_goSettings->onClick.Connect([self] {
      if (self)
        self->GuardedFade([self] {
          if (self) self->ShowSettings();
        });
    });
  }
  if (btn_nextLevelAds) {
    // No fade and no click sound: a completed video fades in through GoNextStageAds.
    btn_nextLevelAds->onClick.Connect([self] {
      if (!self || self->isLockClick) return;
      self->LockClick();
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAds(eReward::openNextStage);
    });
  }
  if (btn_sound) {
    btn_sound->onClick.Connect([self] {
      if (!self || self->isLockClick) return;
      self->LockClick();
      self->PressSound();  // before the switch changes, so it is heard when turning off
      if (DataManager* data = DataManager::instance(self->scene())) {
        // Stored on the device with the next save.
        data->soundOn = !static_cast<bool>(data->soundOn);
      }
      self->SoundSet();
    });
  }
}

void UIManager::SubscribeToNews() {
  // Every screen controller subscribes; the scene's one of the moment (instance()) answers.
  engine::Handle<UIManager> self(this);
  // A controller that is gone, or that PerScene no longer names for its scene, yields null here
  // and ignores the news, so one event is not answered twice.
  auto answering = [self]() -> UIManager* {
    return self && UIManager::instance(self->scene()) == self.Get() ? self.Get() : nullptr;
  };
  PlayEvents& play = PlayEvents::Of(scene());
  play.onPlayTutorial.Connect([answering](bool value) {
    if (UIManager* ui = answering()) ui->PlayTutorial(value);
  });
  play.onEndPathCreate.Connect([answering] {
    if (UIManager* ui = answering()) ui->HideInGame();
  });
  play.onTimeAmount.Connect([answering](float ratio) {
    if (UIManager* ui = answering()) ui->ChangeTimeAmount(ratio);
  });
  AdsEvents::Of(scene()).onRewardNextStage.Connect([answering] {
    if (UIManager* ui = answering()) ui->GoNextStageAds();
  });
}

void UIManager::OnFirstFrame() {
  InitMenu();
  SoundManager::PlayMusic("backgroundMusic");
}

void UIManager::InitMenu() {
  SetActiveAllCanvas(false);
  StartRoutine(BlankNeoText());
  ChangeMenu(eMenuState::startMenu);
  ShowDailyButton();
  SoundSet();
}

// Covers the ten screens of eMenuState; the fade image is not one of them, so a running fade
// survives a switch. A new screen needs a line here as well as a case in ChangeMenu, or it would
// stay drawn with whichever screen follows.
void UIManager::SetActiveAllCanvas(bool isActive) {
  EnableCanvas(StartMenuCanvas.Get(), isActive);
  EnableCanvas(InGameCanvas.Get(), isActive);
  EnableCanvas(ResultCanvas.Get(), isActive);
  if (stageCanvas) EnableCanvas(&stageCanvas->object(), isActive);
  if (settingsCanvas) EnableCanvas(&settingsCanvas->object(), isActive);
  EnableCanvas(MyLevelsCanvas.Get(), isActive);
  EnableCanvas(EditorCanvas.Get(), isActive);
  EnableCanvas(OnlineCanvas.Get(), isActive);
  EnableCanvas(AccountCanvas.Get(), isActive);
  EnableCanvas(HowToPlayCanvas.Get(), isActive);
}

// Switches everything off first, so at most one of these canvases is on afterwards. If the wanted
// root is missing the screens stay blank, yet the state is still recorded. ShowResult depends on
// the stars being cleared in here: it calls this first and starts its burst afterwards, and the
// other order would wipe the new sparks.
void UIManager::ChangeMenu(eMenuState menuState) {
  SetActiveAllCanvas(false);
  // Whatever screen comes, a star burst never survives the change.
  if (auto* star = Take<StarBurst>(Child(clear.Get(), "img_star/vfx_star"))) star->Clear();
  switch (menuState) {
    case eMenuState::startMenu:
      EnableCanvas(StartMenuCanvas.Get(), true);
      break;
    case eMenuState::inGame:
      EnableCanvas(InGameCanvas.Get(), true);
      break;
    case eMenuState::result:
      EnableCanvas(ResultCanvas.Get(), true);
      break;
    case eMenuState::stage:
      if (stageCanvas) EnableCanvas(&stageCanvas->object(), true);
      break;
    case eMenuState::settings:
      if (settingsCanvas) EnableCanvas(&settingsCanvas->object(), true);
      break;
    case eMenuState::myLevels:
      EnableCanvas(MyLevelsCanvas.Get(), true);
      break;
    case eMenuState::editor:
      EnableCanvas(EditorCanvas.Get(), true);
      break;
    case eMenuState::online:
      EnableCanvas(OnlineCanvas.Get(), true);
      break;
    case eMenuState::account:
      EnableCanvas(AccountCanvas.Get(), true);
      break;
    case eMenuState::howToPlay:
      EnableCanvas(HowToPlayCanvas.Get(), true);
      break;
  }
  // The back, Enter and R keys choose their action from this value, so it changes together with
  // the canvases; HideInGame is the exception that switches a canvas off and leaves the state.
  currentMenuState = menuState;
  // The launcher's glowing pad belongs to the play: the menus and the result card, drawn
  // over a dimmed field, would show it as a grey disc. (The editor keeps its field as it is.)
  PlayState* gm = PlayState::instance(scene());
  if (engine::SceneObject* look =
          gm && gm->player ? gm->player->object().FindChild("launcherLook") : nullptr) {
    look->SetActive(menuState == eMenuState::inGame || menuState == eMenuState::editor);
  }
}

void UIManager::ShowStartMenu() {
  ChangeMenu(eMenuState::startMenu);
  ShowDailyButton();
}

void UIManager::ShowDailyButton() {
  if (!btn_daily) return;
  PlayState* gm = PlayState::instance(scene());
  CalendarDate date = gm ? gm->DailyDate() : Today();
  const DailyBook* book = ShippedDailyBook();
  // Hidden when there is no daily book or the book has no entry for the date; the caption below is
  // written either way.
  btn_daily->object().SetActive(book && book->Find(date));
  if (auto* caption = btn_daily->object().FindInChildren<engine::Text>(true)) {
    bool cleared = DailyCleared(date);
    scene().System<Language>().Show(*caption, cleared ? Tr("DAILY - CLEARED") : Tr("DAILY"));
    // The longer caption in a smaller size, so that it stays clear of the star and the border.
    caption->SetFontSize(cleared ? 28.0f : 38.0f);
  }
}

// Without a DataManager the sound counts as on. The sound button's handler calls this after
// flipping soundOn, since the new value is read back from there.
void UIManager::SoundSet() {
  DataManager* data = DataManager::instance(scene());
  bool on = data ? static_cast<bool>(data->soundOn) : true;
  if (auto* image = btn_sound ? Take<engine::Image>(&btn_sound->object()) : nullptr) {
    image->SetSprite(on ? soundOn : soundOff);
  }
  SoundManager::SetMusicMuted(!on);
  SoundManager::SetSoundMuted(!on);
}

// Restarting gives a full new span: locked at 0 s and again at 0.3 s, clicks open at 0.8 s,
// because the first routine is stopped before it can clear the flag at 0.5 s.
void UIManager::LockClick() {
  // A stopped lock never runs its last step, so the lock stays held across the restart.
  if (lockClick) StopRoutine(lockClick);
  lockClick = StartRoutine(DoLockClick());
}

// kLockSeconds equals both halves of the fade, 0.25 + 0.25 s, so another guarded press is refused
// for about as long as the fade runs. Shortening it alone would let two fades write to the same
// image.
engine::Routine UIManager::DoLockClick() {
  isLockClick = true;
  co_await engine::WaitSeconds{kLockSeconds};
  isLockClick = false;
}

// Alpha is elapsed time over kFadeSeconds, clamped because the last step can overshoot. With
// frames of 0.1 s it goes 0.4, 0.8, 1 (from 1.2), then the handler runs, then 0.6, 0.2, 0 (from
// -0.2).
engine::Routine UIManager::DoFadeInAndOut(Action handler) {
  engine::Handle<UIManager> self(this);
  auto show = [self](float alpha) {
    if (self && self->img_fade) {
      self->img_fade->SetColor({0.0f, 0.0f, 0.0f, std::clamp(alpha, 0.0f, 1.0f)});
    }
  };
  float time = 0.0f;
  if (img_fade) img_fade->object().SetActive(true);
  while (time < kFadeSeconds) {
    time += this->time().frameSeconds;
    show(time / kFadeSeconds);
    co_await engine::NextFrame{};
    // The component may be destroyed while the routine waits, so the handle, kept in the routine
    // itself, is tested before `this` is touched again.
    if (!self) co_return;
  }
  time = 0.0f;
  // Reached one frame after alpha 1 was set, so black has had a frame to show before the handler
  // changes screens. An empty handler gives a plain fade.
  if (handler) handler();
  // The fade-in starts in the same step, so the image already clears in the action's frame.
  while (time < kFadeSeconds) {
    time += this->time().frameSeconds;
    show(1.0f - time / kFadeSeconds);
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (img_fade) img_fade->object().SetActive(false);
}

// A press during the lock is dropped, not queued, and makes no sound. The action moves into the
// routine, which keeps it until the screen is black.
void UIManager::GuardedFade(Action action) {
  if (isLockClick) return;
  LockClick();
  StartRoutine(DoFadeInAndOut(std::move(action)));
  PressSound();
}

void UIManager::PressSound() { SoundManager::PlaySound("buttonClick"); }

// Flips the title's alpha after a random 0.1 to 0.5 s, which gives an uneven flicker. From a
// starting alpha of 1 the steps are 255, 0.3, 255 and so on. The loop ends for good once the text
// is gone or no longer takes part; InitMenu is what starts it.
engine::Routine UIManager::BlankNeoText() {
  engine::Handle<UIManager> self(this);
  while (self && txt_neo && txt_neo->takesPart()) {
    float d = scene().random().Range(0.1f, 0.5f);
    engine::Color c = txt_neo->color();
    // 255 draws like 1 (channels clamp in the vertex colour); exact comparison on purpose.
    // Under reduce motion the title stands still, fully drawn.
    c.a = c.a == 255.0f && !settings::ReduceMotion(scene()) ? 0.3f : 255.0f;
    txt_neo->SetColor(c);
    co_await engine::WaitSeconds{d};
  }
}

}  // namespace game
