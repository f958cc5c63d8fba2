#pragma once
// The settings screen, reached from the start menu: the music and sound volumes (sliders),
// three switches, full screen, reduce motion and the colour-blind look (and vibration in
// the browser), and the language (each press the next one; the player's choice from then
// on, game/lang); below them the way to the coach marks' lessons, "how to play". Every change
// is stored at once (see game/settings/PlayerSettings.h and the sound manager's volumes) and
// takes effect at once. One component on the screen root "SettingsCanvas".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingsCanvas : public engine::Cloneable<SettingsCanvas> {
 public:
  engine::Handle<engine::Slider> slider_music;
  engine::Handle<engine::Slider> slider_sound;
  engine::Handle<engine::Button> btn_fullScreen;
  engine::Handle<engine::Button> btn_reduceMotion;
  engine::Handle<engine::Button> btn_colourBlind;
  engine::Handle<engine::Button> btn_language;
  engine::Handle<engine::Button> btn_vibration;  // only where the device can buzz (the browser)
  engine::Handle<engine::Button> btn_howToPlay;  // the "how to play" page
  engine::Handle<engine::Button> btn_goMain;

  // Finds the widgets and attaches their actions.
  void OnCreate() override;
  // The stored full-screen choice goes to the window once, at the start.
  void OnFirstFrame() override;
  // F11 switches full screen outside this screen: the stored choice follows the window.
  void OnFrame() override;
  // Shows the stored values.
  void Refresh();

 private:
  // A switch pressed: dropped during the click lock, like the sound switch.
  void Toggle(void (*set)(engine::Scene&, bool), bool (*get)(engine::Scene&));
  void ShowSwitch(engine::Button* button, bool on);
  void NextLanguage();
  void ShowLanguage();
};

}  // namespace game
