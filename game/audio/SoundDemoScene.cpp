/*
 * Builds a screen for trying the sound manager by hand. Two panels fill the same canvas, one for
 * running and one for paused, and the Demo component is given both to switch between. Buttons and
 * sliders reach the manager through SoundManagerComponent, Demo or the manager's static calls. A
 * status component on the same host object reads the manager back on each frame, so the effect of
 * a press can be seen as well as heard.
 */
#include "game/audio/SoundDemoScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/audio/Demo.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundManagerComponent.h"

namespace game {

namespace {

constexpr float kRowHeight = 78.0f;
constexpr float kTop = 520.0f;  // canvas units above the centre

// Gives the centre of a cell in a grid 640 units wide about the canvas centre, with rows counted
// downwards from kTop. Row(2, 1, 2) has cells 320 wide, so x is -320 + 320 * 1.5 = 160 and y is
// 520 - 78 * 2 = 364.
engine::Vec2 Row(int row, int column, int columns) {
  float width = 640.0f / columns;
  return {-320.0f + width * (column + 0.5f), kTop - kRowHeight * row};
}

// The button is a little smaller than its cell, which leaves the gaps: a width of 320 gives 308 by
// 64. The label serves both as object name and as shown text.
engine::Button* AddButton(engine::Scene& scene, engine::SceneObject* panel,
                          const std::string& label, engine::Vec2 at, float width) {
  auto* button = engine::CreateButton(scene, label, panel, label, {}, engine::Color::Hex(0x2a3f5f));
  button->object().Find<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {width - 12.0f, kRowHeight - 14.0f}, at);
  if (auto* text = button->object().FindChild("Text")) {
    if (auto* t = text->Find<engine::Text>()) {
      t->SetFontSize(26.0f);
      t->SetColor(engine::Color::White());
    }
  }
  return button;
}

// The caption spans x from -320 to -120 and the slider from -100 to 300, so the two share a row
// without touching. The starting value is set before the caller connects to onChange, so building
// the slider does not write a volume back.
engine::Slider* AddSlider(engine::Scene& scene, engine::SceneObject* panel,
                          const std::string& label, int row, float value) {
  auto* caption = engine::CreateText(scene, label + " label", panel, label, 26.0f,
                                     engine::TextAnchor::MiddleLeft);
  caption->object().Find<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, kRowHeight},
                                                  {-220.0f, kTop - kRowHeight * row});
  auto* slider = engine::CreateSlider(scene, label, panel, engine::Color::Hex(0x333a44),
                                      engine::Color::Hex(0x6fc3ff));
  slider->object().Find<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 28.0f},
                                                 {100.0f, kTop - kRowHeight * row});
  slider->SetValueSilently(value);
  return slider;
}

// What the manager is doing now, refreshed every frame.
class SoundDemoStatus : public engine::Cloneable<SoundDemoStatus> {
 public:
  engine::Handle<engine::Text> text;
  void OnFrame() override {
    // IsValid is asked first because Instance logs a warning when the manager is gone, and here
    // that would repeat on every frame.
    SoundManager* m = SoundManager::IsValid() ? SoundManager::Instance() : nullptr;
    if (!text || !m) return;
    std::string music = m->currentMusicName().empty() ? "none" : m->currentMusicName();
    if (m->music() && m->music()->FadingIn) music += ", fading in";
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    text->SetText("Music: " + music + "\nSounds listed: " + std::to_string(m->sounds().size()) +
                  ", fading out: " + std::to_string(m->musicFadingsOut().size()) +
                  "\nMuted: music " + yesNo(SoundManager::GetMusicMuted()) + ", sounds " +
                  yesNo(SoundManager::GetSoundMuted()) + "\nGame time " +
                  (scene().time().speed > 0.5f ? "running" : "stopped"));
  }
};

}  // namespace

void BuildSoundDemo(engine::Scene& scene) {
  engine::Canvas* canvas = engine::CreateCanvas(scene, "SoundDemoCanvas");
  engine::SceneObject* root = &canvas->object();
  auto* background = engine::CreateImage(scene, "Background", root, engine::Color::Hex(0x10141c));
  background->object().Find<engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
  background->object().Find<engine::UiRect>()->SetExtraSize({0, 0});

  engine::SceneObject* gamePanel = &engine::CreateRect(scene, "gamePanel", root)->object();
  engine::SceneObject* pausePanel = &engine::CreateRect(scene, "pausePanel", root)->object();
  // Both panels cover the whole canvas, so a cell given by Row lies at the same place in either.
  for (engine::SceneObject* panel : {gamePanel, pausePanel}) {
    auto* rect = panel->Find<engine::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetExtraSize({0, 0});
  }

  engine::SceneObject* host = scene.CreateObject("SoundDemo");
  auto* controls = host->Add<SoundManagerComponent>();
  auto* demo = host->Add<Demo>();
  demo->gamePanel.Reset(gamePanel);
  demo->pausePanel.Reset(pausePanel);
  // The demo starts unpaused, so only the game panel may show at first.
  pausePanel->SetActive(false);
  // The button handlers keep these handles instead of raw pointers and test them on each press, so
  // a press after the component has gone does nothing.
  engine::Handle<SoundManagerComponent> c(controls);
  engine::Handle<Demo> d(demo);

  auto* title = engine::CreateText(scene, "Title", root, "Sound", 56.0f);
  title->object().Find<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {600.0f, 90.0f},
                                                {0.0f, 600.0f});
  title->SetColor(engine::Color::White());

  // Game sounds obey the global pause; the click is an interface sound.
  const char* effects[] = {"phaserUp1", "explosion_1", "explosion_2", "explosion_arrow", "getStar"};
  // Two buttons to a row: i = 3 gives row 1, column 1, and the fifth, i = 4, gives row 2, column
  // 0. That leaves row 2, column 1 for the click below; a sixth effect would land on top of it.
  int i = 0;
  for (const char* name : effects) {
    AddButton(scene, gamePanel, name, Row(i / 2, i % 2, 2), 320.0f)->onClick.Connect([c, name] {
      if (c) c->PlaySound(name);
    });
    ++i;
  }
  AddButton(scene, gamePanel, "buttonClick", Row(2, 1, 2), 320.0f)->onClick.Connect([c] {
    if (c) c->PlaySoundNotPausable("buttonClick");
  });
  AddButton(scene, gamePanel, "backgroundMusic", Row(3, 0, 2), 320.0f)->onClick.Connect([] {
    SoundManager::PlayMusic("backgroundMusic");
  });
  AddButton(scene, gamePanel, "Swinging Pants", Row(3, 1, 2), 320.0f)->onClick.Connect([] {
    SoundManager::PlayMusic("Swinging Pants");
  });
  AddButton(scene, gamePanel, "Stop music", Row(4, 0, 2), 320.0f)->onClick.Connect([] {
    SoundManager::StopMusic();
  });
  AddButton(scene, gamePanel, "Pause game time", Row(4, 1, 2), 320.0f)->onClick.Connect([d] {
    if (d) d->TogglePause();
  });
  AddButton(scene, gamePanel, "Mute music", Row(5, 0, 2), 320.0f)->onClick.Connect([c] {
    if (c) c->ToggleMusicMuted();
  });
  AddButton(scene, gamePanel, "Mute sounds", Row(5, 1, 2), 320.0f)->onClick.Connect([c] {
    if (c) c->ToggleSoundMuted();
  });
  // The sliders start from the volumes in force. Reading them goes through Instance, which creates
  // the manager if the scene has none yet.
  AddSlider(scene, gamePanel, "Music", 6, SoundManager::GetMusicVolume())
      ->onChange.Connect([c](float v) {
        if (c) c->ChangeMusicVolume(v);
      });
  AddSlider(scene, gamePanel, "Sounds", 7, SoundManager::GetSoundVolume())
      ->onChange.Connect([c](float v) {
        if (c) c->ChangeSoundVolume(v);
      });

  // The status hangs from the root and not from a panel, so it stays in view while paused. Row 9.5
  // puts its centre at 520 - 741 = -221, below the last slider at -26.
  auto* status = engine::CreateText(scene, "Status", root, "", 26.0f);
  status->object().Find<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {640.0f, 200.0f},
                                                 {0.0f, kTop - kRowHeight * 9.5f});
  status->SetColor(engine::Color::Hex(0xb8c4d6));
  // The component does nothing in OnFrame until this handle is set.
  host->Add<SoundDemoStatus>()->text.Reset(status);

  auto* paused = engine::CreateText(scene, "Paused", pausePanel,
                                    "Game time stopped.\nInterface sounds and music go on.", 30.0f);
  paused->object().Find<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {640.0f, 160.0f},
                                                 {0.0f, 300.0f});
  paused->SetColor(engine::Color::White());
  AddButton(scene, pausePanel, "click1", Row(4, 0, 2), 320.0f)->onClick.Connect([d] {
    if (d) d->Click();
  });
  // Resume takes the same cell as the game panel's pause button, so pressing twice in one place
  // pauses and resumes.
  AddButton(scene, pausePanel, "Resume", Row(4, 1, 2), 320.0f)->onClick.Connect([d] {
    if (d) d->TogglePause();
  });
}

}  // namespace game
