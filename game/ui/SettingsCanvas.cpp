/*
 * Keeps the settings screen's widgets and the stored settings in step, in both directions. The
 * sliders, switches and language button write a setting and then call Refresh, which reads the
 * values back from their stores and repaints the screen, so no widget is the authority for a
 * setting. Full screen has a third party, the window: a stored yes is requested at the first
 * frame, and later a window that differs is written back into the store. Widgets missing from the
 * scene are skipped.
 */
#include "game/ui/SettingsCanvas.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/lang/Language.h"
#include "game/lang/PlayersLanguage.h"
#include "game/lang/Tr.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game {

void SettingsCanvas::OnCreate() {
  engine::SceneObject& root = object();
  slider_music.Reset(root.FindAt<engine::Slider>("slider_music"));
  slider_sound.Reset(root.FindAt<engine::Slider>("slider_sound"));
  btn_fullScreen.Reset(root.FindAt<engine::Button>("btn_fullScreen"));
  btn_reduceMotion.Reset(root.FindAt<engine::Button>("btn_reduceMotion"));
  btn_colourBlind.Reset(root.FindAt<engine::Button>("btn_colourBlind"));
  btn_language.Reset(root.FindAt<engine::Button>("btn_language"));
  btn_vibration.Reset(root.FindAt<engine::Button>("btn_vibration"));
  btn_howToPlay.Reset(root.FindAt<engine::Button>("btn_howToPlay"));
  btn_goMain.Reset(root.FindAt<engine::Button>("btn_goMain"));

  // The actions hold this handle and test it at each call, so one that outlives the component does
  // not touch it. A slider would still store its volume then, since that step needs no component.
  engine::Handle<SettingsCanvas> self(this);
  // Stored with every change, heard at once, its number beside it.
  if (slider_music) {
    slider_music->onChange.Connect([self](float v) {
      SoundManager::SetMusicVolume(v);
      if (self) self->Refresh();
    });
  }
  if (slider_sound) {
    slider_sound->onChange.Connect([self](float v) {
      SoundManager::SetSoundVolume(v);
      if (self) self->Refresh();
    });
  }
  // Builds a click action from a setter and its getter, so the four on/off settings share Toggle
  // and its click lock.
  auto toggle = [self](void (*set)(engine::Scene&, bool), bool (*get)(engine::Scene&)) {
    return [self, set, get] {
      if (self) self->Toggle(set, get);
    };
  };
  if (btn_fullScreen)
    btn_fullScreen->onClick.Connect(toggle(&settings::SetFullScreen, &settings::FullScreen));
  if (btn_reduceMotion) {
    btn_reduceMotion->onClick.Connect(toggle(&settings::SetReduceMotion, &settings::ReduceMotion));
  }
  if (btn_colourBlind) {
    btn_colourBlind->onClick.Connect(
        toggle(&settings::SetColourBlindLook, &settings::ColourBlindLook));
  }
  if (btn_language) {
    btn_language->onClick.Connect([self] {
      if (self) self->NextLanguage();
    });
  }
  if (btn_vibration)
    btn_vibration->onClick.Connect(toggle(&settings::SetVibration, &settings::Vibration));
  // Both through the guarded fade, as every screen change.
  auto fadeTo = [self](void (UIManager::*show)()) {
    return [self, show] {
      // The manager is looked up at the press and then held by a handle of its own, because the
      // fade may run the function later, when the manager could be gone.
      UIManager* ui = self ? UIManager::instance(self->scene()) : nullptr;
      if (!ui) return;
      engine::Handle<UIManager> target(ui);
      ui->GuardedFade([target, show] {
        if (target) (target.Get()->*show)();
      });
    };
  };
  if (btn_goMain) btn_goMain->onClick.Connect(fadeTo(&UIManager::ShowStartMenu));
  if (btn_howToPlay) btn_howToPlay->onClick.Connect(fadeTo(&UIManager::ShowHowToPlay));
}

void SettingsCanvas::OnFirstFrame() {
  // Only a stored yes makes a request. With a stored no the window stays as it started, and
  // OnFrame settles any difference.
  if (settings::FullScreen(scene())) scene().application().RequestFullScreen(true);
}

void SettingsCanvas::OnFrame() {
  engine::Application& app = scene().application();
  // A pending request has to be waited out: until the window changes, the store says yes and the
  // window no, and copying the window now would wipe out the choice just made.
  if (app.headless || app.fullScreenPending()) return;
  if (app.windowFullScreen == settings::FullScreen(scene())) return;
  // Stored without a request: the window is already there.
  settings::SetFullScreen(scene(), app.windowFullScreen);
  // Has to follow the store call: a request raised by that call is dropped here, while clearing
  // first would leave it standing.
  app.ClearFullScreenRequest();
  ShowSwitch(btn_fullScreen.Get(), app.windowFullScreen);
}

// The new value is the opposite of what the getter reads at the press, not of what the switch
// shows. Leaving on the lock before anything changes keeps a double press from flipping the
// setting twice.
void SettingsCanvas::Toggle(void (*set)(engine::Scene&, bool), bool (*get)(engine::Scene&)) {
  UIManager* ui = UIManager::instance(scene());
  if (!ui || ui->isLockClick) return;
  ui->LockClick();
  set(scene(), !get(scene()));
  SoundManager::PlaySound("buttonClick");
  Refresh();
}

void SettingsCanvas::Refresh() {
  // Set silently because the sliders' onChange calls Refresh; a set that reported itself would
  // come back here.
  if (slider_music) slider_music->SetValueSilently(SoundManager::GetMusicVolume());
  if (slider_sound) slider_sound->SetValueSilently(SoundManager::GetSoundVolume());
  // Rounds to the nearest whole percent: 0.456 becomes 45.6 and shows as 46%.
  auto percent = [](float v) { return std::to_string(std::lround(v * 100.0f)) + "%"; };
  if (auto* t = object().FindAt<engine::Text>("txt_musicValue"))
    t->SetText(percent(SoundManager::GetMusicVolume()));
  if (auto* t = object().FindAt<engine::Text>("txt_soundValue"))
    t->SetText(percent(SoundManager::GetSoundVolume()));
  ShowSwitch(btn_fullScreen.Get(), settings::FullScreen(scene()));
  ShowSwitch(btn_reduceMotion.Get(), settings::ReduceMotion(scene()));
  ShowSwitch(btn_colourBlind.Get(), settings::ColourBlindLook(scene()));
  ShowSwitch(btn_vibration.Get(), settings::Vibration(scene()));
  ShowLanguage();
}

void SettingsCanvas::NextLanguage() {
  UIManager* ui = UIManager::instance(scene());
  if (!ui || ui->isLockClick) return;
  ui->LockClick();
  std::span<const LanguageName> all = Languages();
  const std::string& now = scene().System<Language>().code();
  size_t at = 0;
  while (at < all.size() && now != all[at].code) ++at;
  // The remainder wraps the last language to the first: with three of them and the last in use, (2
  // + 1) % 3 is 0.
  ChooseLanguage(scene(), all[(at + 1) % all.size()].code);
  SoundManager::PlaySound("buttonClick");
  Refresh();
}

void SettingsCanvas::ShowLanguage() {
  auto* label = btn_language ? btn_language->object().FindInChildren<engine::Text>(true) : nullptr;
  if (!label) return;
  // Each language's name as its speakers write it, the same in every language.
  for (const LanguageName& l : Languages()) {
    if (scene().System<Language>().code() == l.code) label->SetText(l.name);
  }
}

void SettingsCanvas::ShowSwitch(engine::Button* button, bool on) {
  if (!button) return;
  engine::Color tint = on ? palette::kCyan : palette::kDim;
  if (auto* frame = button->object().Find<engine::Image>()) frame->SetColor(tint);
  if (auto* label = button->object().FindInChildren<engine::Text>(true)) {
    // Goes through Language, unlike the names in ShowLanguage, because these words are translated.
    scene().System<Language>().Show(*label, on ? Tr("ON") : Tr("OFF"));
    label->SetColor(on ? palette::kText : palette::kDim);
  }
}

}  // namespace game
