// The screen controller's in-game and result screens, the way into the stage-select screen
// and the back key.
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/ui/GameActions.h"
#include "game/ui/HandAnimator.h"
#include "game/ui/HintGuide.h"
#include "game/ui/ResultCard.h"
#include "game/ui/SettingsCanvas.h"
#include "game/ui/StageCanvas.h"
#include "game/ui/StarBurst.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void SetActive(engine::Component* c, bool on) {
  if (c) c->object().SetActive(on);
}

}  // namespace

void UIManager::ShowInGame() {
  SetIngameUI();
  ChangeMenu(eMenuState::inGame);
}

void UIManager::SetIngameUI() {
  DataManager* data = DataManager::instance(scene());
  if (!txt_level || !data) return;
  Language& lang = scene().System<Language>();
  if (PlayState* gm = PlayState::instance(scene()); gm && gm->singleLevel) {
    const SingleLevel& single = *gm->singleLevel;
    lang.Show(*txt_level, single.titleText.empty() ? single.title : single.titleText,
              single.titleArgs);
    return;
  }
  lang.Show(*txt_level, Tr("level {0}"), {std::to_string(static_cast<int>(data->gameLevel) + 1)});
}

void UIManager::ChangeTimeAmount(float percent) {
  if (slider_timeAmount) slider_timeAmount->SetValue(percent);
  if (txt_timeAmount) {
    // The nearest whole number, halves away from zero, as the "F0" format writes it.
    long shown = std::lround(percent * 100.0f);
    txt_timeAmount->SetText(std::to_string(shown) + "%");
  }
}

void UIManager::HideInGame() {
  if (InGameCanvas) {
    if (auto* canvas = InGameCanvas->Find<engine::Canvas>()) canvas->SetEnabled(false);
  }
}

void UIManager::PlayTutorial(bool value) {
  if (!img_hand) return;
  img_hand->object().SetActive(value);
  if (value) {
    if (auto* animator = img_hand->object().Find<HandAnimator>()) animator->Play(0);
  }
}

void UIManager::ShowResult(bool isClear) {
  ChangeMenu(eMenuState::result);
  SetActive(btn_nextLevel.Get(), false);
  SetActive(btn_nextLevelAds.Get(), false);
  PlayState* gm = PlayState::instance(scene());
  // A level played on its own leads to no next level.
  if (DataManager* data = DataManager::instance(scene()); data && !(gm && gm->singleLevel)) {
    int level = data->gameLevel;
    if (level >= 0 && level <= DataManager::MAX_LEVEL - 2) {
      // A clear counts before it is recorded; a fail needs the next level already open.
      bool nextOpen = data->levelData[static_cast<size_t>(level + 1)] != 0;
      SetActive(isClear || nextOpen ? btn_nextLevel.Get() : btn_nextLevelAds.Get(), true);
    }
  }
  if (clear) {
    clear->SetActive(isClear);
    if (isClear) {
      engine::SceneObject* vfx = clear->FindChild("img_star/vfx_star");
      if (auto* star = vfx ? vfx->Find<StarBurst>() : nullptr) star->Play();
    }
  }
  if (fail) fail->SetActive(!isClear);
  // A level tried from the editor goes back there.
  if (auto* caption =
          btn_goMain ? btn_goMain->object().FindInChildren<engine::Text>(true) : nullptr) {
    scene().System<Language>().Show(
        *caption, gm && gm->singleLevel && gm->singleLevel->onLeave ? Tr("BACK") : Tr("MENU"));
  }
  HintGuide* hint = HintGuide::Find();
  SetActive(btn_hint.Get(), !isClear && hint && hint->HasHint());
  // The card stands on the result screen's root (ScreensScene); looked for there before a walk
  // of the whole scene.
  ResultCard* card = ResultCanvas ? ResultCanvas->Find<ResultCard>() : nullptr;
  if (!card) card = ResultCard::Find(scene());
  if (card) {
    bool hitBomb = gm && gm->player && gm->player->arrow && gm->player->arrow->exploded;
    card->Show(isClear, hitBomb);
  }
}

void UIManager::GoNextStageAds() {
  StartRoutine(DoFadeInAndOut(BindGameAction(GameAction::NextLevelAds)));
}

void UIManager::ShowStage() {
  if (stageCanvas) stageCanvas->SetStageData();
  ChangeMenu(eMenuState::stage);
}

void UIManager::ShowSettings() {
  if (settingsCanvas) settingsCanvas->Refresh();
  ChangeMenu(eMenuState::settings);
}

void UIManager::ShowHowToPlay() { ChangeMenu(eMenuState::howToPlay); }

void UIManager::GetMainKeys() {
  const engine::Input& input = scene().System<engine::Input>();
  bool enter = input.GetKeyDown(engine::Key::Enter), retry = input.GetKeyDown(engine::Key::R);
  if (!enter && !retry) return;
  auto shown = [](const engine::Handle<engine::Button>& b) {
    return b && b->object().activeInTree() && b->takesPart();
  };
  engine::Button* press = nullptr;
  if (currentMenuState == eMenuState::startMenu && enter) {
    press = btn_start.Get();
  } else if (currentMenuState == eMenuState::result) {
    press = enter && shown(btn_nextLevel) ? btn_nextLevel.Get() : btn_restart.Get();
  }
  if (press && shown(engine::Handle<engine::Button>(press))) press->onClick.Invoke();
}

void UIManager::GetBackButton() {
  if (!scene().System<engine::Input>().GetKeyDown(engine::Key::Back)) return;
  switch (currentMenuState) {
    case eMenuState::startMenu:
      // At once: no lock, no sound, no fade, no question.
      scene().application().Quit();
      break;
    case eMenuState::inGame:
      GuardedFade(BindGameAction(GameAction::StopAndGoStageMenu));
      break;
    case eMenuState::result:
    case eMenuState::stage:
      GuardedFade(BindGameAction(GameAction::GoMain));
      break;
    case eMenuState::settings: {
      engine::Handle<UIManager> self(this);
      GuardedFade([self] {
        if (self) self->ShowStartMenu();
      });
      break;
    }
    case eMenuState::myLevels:
    case eMenuState::online:
      GuardedFade(BindGameAction(GameAction::ShowStageMenu));
      break;
    case eMenuState::account:
    case eMenuState::howToPlay: {
      engine::Handle<UIManager> self(this);
      GuardedFade([self] {
        if (self) self->ShowSettings();
      });
      break;
    }
    case eMenuState::editor:
      // The editor's own way back, exactly as a click on its back button: the guarded fade,
      // then the editor keeps a changed level and leaves.
      if (auto* back = EditorCanvas ? EditorCanvas->FindAt<engine::Button>("btn_back") : nullptr) {
        back->onClick.Invoke();
      }
      break;
  }
}

}  // namespace game
