#pragma once
// The screen controller: which screen is shown (start menu, in-game, result, stage select,
// settings and its "how to play" page, the player's levels and the editor), the black fade that
// hides every switch a button starts, and the click lock that keeps one press from starting two.
// One component on the scene object whose direct children are the screen roots; reached through
// `instance()`.
//
// Every button action and the back key run through the guarded fade: a press during the
// 0.5 s click lock is dropped; otherwise the lock starts, the fade darkens for 0.25 s, runs
// the action (a GameManager operation) while the screen is black, and clears again.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace engine {
class Scene;
}

namespace game {

class SettingsCanvas;
class StageCanvas;

// myLevels and editor: the player's own levels (game/editor/MyLevelsPage, EditorScreen).
enum class eMenuState {
  startMenu = 0,
  inGame = 1,
  result = 2,
  stage = 3,
  settings = 4,
  myLevels = 5,
  editor = 6,
  online = 7,    // the level hub and the daily board (game/online/HubPage)
  account = 8,   // the server, the account, linking a device (game/online/AccountPage)
  howToPlay = 9  // the coach marks' lessons, from the settings
};

class UIManager : public engine::Cloneable<UIManager> {
 public:
  using Action = std::function<void()>;
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kLockSeconds = 0.5f;

  // The one of the current scene (or of `scene`), set when the component is created.
  static UIManager* instance();
  static UIManager* instance(const engine::Scene& scene);

  // Screen roots and widgets, found by name when the component is created.
  engine::Handle<engine::SceneObject> StartMenuCanvas;
  engine::Handle<engine::SceneObject> InGameCanvas;
  engine::Handle<engine::SceneObject> ResultCanvas;
  engine::Handle<StageCanvas> stageCanvas;
  engine::Handle<SettingsCanvas> settingsCanvas;
  engine::Handle<engine::SceneObject> MyLevelsCanvas;
  engine::Handle<engine::SceneObject> OnlineCanvas, AccountCanvas;
  engine::Handle<engine::SceneObject> EditorCanvas;
  engine::Handle<engine::SceneObject> HowToPlayCanvas;
  engine::Handle<engine::Button> btn_start;
  engine::Handle<engine::Button> btn_level;
  engine::Handle<engine::Button> btn_sound;  // its own image shows the sound switch
  engine::Handle<engine::Button> btn_daily;  // shown when the day has a proven level
  engine::Handle<engine::Button> btn_settings;
  engine::Handle<engine::SceneObject> TitleObject;
  engine::Handle<engine::Text> txt_neo;  // the blinking title
  engine::Handle<engine::Text> txt_level;
  engine::Handle<engine::Text> txt_timeAmount;
  engine::Handle<engine::Slider> slider_timeAmount;
  engine::Handle<engine::Button> btn_goStage;
  engine::Handle<engine::Image> img_hand;
  engine::Handle<engine::SceneObject> clear;
  engine::Handle<engine::SceneObject> fail;
  engine::Handle<engine::Text> txt_clear;  // authored captions, never written
  engine::Handle<engine::Text> txt_fail;
  engine::Handle<engine::Button> btn_goMain;
  engine::Handle<engine::Button> btn_nextLevel;
  engine::Handle<engine::Button> btn_restart;
  engine::Handle<engine::Button> btn_hint;  // failed only: a retry with the guide line
  engine::Handle<engine::Button> btn_nextLevelAds;
  engine::Handle<engine::Button> btn_goSettings;  // back from the "how to play" page
  // Authored with the scene.
  engine::Handle<engine::Image> img_fade;  // full screen, above every screen
  eMenuState currentMenuState = eMenuState::startMenu;
  engine::Sprite soundOn;
  engine::Sprite soundOff;
  engine::RoutineHandle lockClick;  // the click-lock routine started last
  bool isLockClick = false;

  // Finds the widgets, attaches the button actions and the news, hides the fade image.
  void OnCreate() override;
  // The start menu, the sound switch and the background music.
  void OnFirstFrame() override;
  void OnFrame() override {
    GetBackButton();
    GetMainKeys();
  }
  void RemapReferences(const engine::CloneMap& map) override;

  // Menu states and transitions.
  void InitMenu();
  void SetActiveAllCanvas(bool isActive);
  // Shows exactly the screen of `menuState`, records it, and clears the star effect.
  void ChangeMenu(eMenuState menuState);
  virtual void ShowStartMenu();
  // The daily button: shown when the day has a proven level, saying whether it was cleared.
  void ShowDailyButton();
  // Applies the stored sound switch to the sound button's picture and both mutes.
  void SoundSet();
  // Starts (or restarts) the 0.5 s click lock.
  void LockClick();
  engine::Routine DoLockClick();
  // 0.25 s to black, `handler` once, 0.25 s back; start it as a routine, never wait for it.
  engine::Routine DoFadeInAndOut(Action handler);
  // The guarded fade of every button and the back key: dropped while the lock holds.
  void GuardedFade(Action action);

  // The in-game and result screens.
  virtual void ShowInGame();
  void SetIngameUI();
  // The time bar and its percentage; `percent` is 0 (empty) to 1 (full).
  virtual void ChangeTimeAmount(float percent);
  // Hides the in-game screen while the arrow flies; the state stays in-game.
  virtual void HideInGame();
  virtual void PlayTutorial(bool value);
  // The result screen with the right next-level button; reads the level states as they are
  // before the clear is recorded.
  virtual void ShowResult(bool isClear);
  // After a completed rewarded video: fades into the next level (no lock, no click sound).
  virtual void GoNextStageAds();
  // The stage-select screen, refreshed from the progress store.
  virtual void ShowStage();
  // The settings screen, showing the stored values.
  virtual void ShowSettings();
  // The "how to play" page.
  virtual void ShowHowToPlay();
  // The back key (Escape): quits on the start menu, otherwise a guarded fade back.
  void GetBackButton();
  // Enter presses the shown screen's main button (start; next, or else retry), R retries on
  // the result screen; both exactly as a click would. The stage list keeps its own keys.
  void GetMainKeys();

 private:
  void AttachButtons();
  // Answers the play's and the rewarded video's news (PlayEvents.h, AdsEvents.h).
  void SubscribeToNews();
  void PressSound();
  engine::Routine BlankNeoText();
};

}  // namespace game
