/*
 * Drives the sound manager through a controls component, a Demo component and the buttons of a
 * built scene. Each test acts on one of these and reads the effect back from the manager, the list
 * of sounds or the scene's time. The controls and the static SoundManager getters share one state,
 * so a volume set through the component shows up in the getters.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/audio/Demo.h"
#include "game/audio/SoundDemoScene.h"
#include "game/audio/SoundManagerComponent.h"
#include "tests/game/audio/SoundTestSupport.h"

namespace game {
namespace {

using test::SoundScene;

TEST(SoundManagerComponentTest, ControlsDriveTheManager) {
  SoundScene s;
  auto* controls = s.scene.CreateObject("controls")->Add<SoundManagerComponent>();
  controls->PlaySound("explosion_1");
  controls->PlaySoundNotPausable("buttonClick");
  // Stops the test here if a sound is missing, since both entries are indexed next.
  ASSERT_EQ(s.Sounds().size(), 2u);
  EXPECT_FALSE(s.Sounds()[0]->Source->ignorePause);
  EXPECT_TRUE(s.Sounds()[1]->Source->ignorePause);
  controls->ChangeSoundVolume(0.4f);
  controls->ChangeMusicVolume(0.7f);
  EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 0.4f);
  EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0.7f);
  controls->ToggleMusicMuted();
  controls->ToggleSoundMuted();
  EXPECT_TRUE(SoundManager::GetMusicMuted());
  EXPECT_TRUE(SoundManager::GetSoundMuted());
  // Sounds are toggled twice and music once, which shows that the second toggle undoes the first.
  controls->ToggleSoundMuted();
  EXPECT_FALSE(SoundManager::GetSoundMuted());
}

TEST(DemoTest, MusicClickPauseAndARegisteredPhaser) {
  SoundScene s;
  engine::SceneObject* root = s.scene.CreateObject("demo");
  engine::SceneObject* gamePanel = s.scene.CreateObject("gamePanel", root);
  engine::SceneObject* pausePanel = s.scene.CreateObject("pausePanel", root);
  // Starts hidden, so that the first TogglePause() has to swap both panels and the second has to
  // swap them back.
  pausePanel->SetActive(false);
  auto* demo = root->Add<Demo>();
  demo->gamePanel.Reset(gamePanel);
  demo->pausePanel.Reset(pausePanel);
  // No frame has run yet, so the clip must already be registered once the component is added; the
  // music is checked only after a frame.
  EXPECT_EQ(s.Manager().preloadedClips().at("phaserUp1").level, 1);
  s.Frames(1);
  EXPECT_EQ(s.Manager().currentMusicName(), "Swinging Pants");

  demo->Click();
  ASSERT_FALSE(s.Sounds().empty());
  const auto& click = s.Sounds().back();
  EXPECT_EQ(click->Name, "click1");
  EXPECT_FLOAT_EQ(click->GetVolume(), 0.8f);
  EXPECT_TRUE(click->Source->ignorePause);

  demo->TogglePause();
  EXPECT_FLOAT_EQ(s.scene.time().speed, 0.0f);
  EXPECT_FALSE(gamePanel->activeFlag());
  EXPECT_TRUE(pausePanel->activeFlag());
  demo->TogglePause();
  EXPECT_FLOAT_EQ(s.scene.time().speed, 1.0f);
  EXPECT_TRUE(gamePanel->activeFlag());
  EXPECT_FALSE(pausePanel->activeFlag());

  // Disabling the component takes back the clip it registered.
  demo->SetEnabled(false);
  EXPECT_FALSE(s.Manager().preloadedClips().contains("phaserUp1"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Returns the first button whose object has this name, or null if there is none.
engine::Button* FindButton(engine::Scene& scene, const std::string& name) {
  for (engine::Button* b : scene.FindComponents<engine::Button>(true))
    if (b->object().name() == name) return b;
  return nullptr;
}

TEST(SoundDemoSceneTest, EveryButtonReachesTheManager) {
  test::SoundScene s;
  BuildSoundDemo(s.scene);
  s.Frames(1);
  for (const char* name :
       {"phaserUp1", "explosion_1", "explosion_2", "explosion_arrow", "getStar", "buttonClick"}) {
    engine::Button* button = FindButton(s.scene, name);
    ASSERT_NE(button, nullptr) << name;
    // Fires the listeners directly, so neither the button's place nor the pointer plays a part.
    button->onClick.Invoke();
    // The newest sound is at the back of the list, so it is checked right after each click. Each
    // name serves both as the button's and as the sound's.
    EXPECT_EQ(s.Sounds().back()->Name, name);
  }
  FindButton(s.scene, "backgroundMusic")->onClick.Invoke();
  EXPECT_EQ(s.Manager().currentMusicName(), "backgroundMusic");
  FindButton(s.scene, "Mute sounds")->onClick.Invoke();
  EXPECT_TRUE(SoundManager::GetSoundMuted());
  FindButton(s.scene, "Pause game time")->onClick.Invoke();
  EXPECT_FLOAT_EQ(s.scene.time().speed, 0.0f);
  // By now sounds are muted and the time speed is 0, yet the click must still add a sound to the
  // list.
  FindButton(s.scene, "click1")->onClick.Invoke();
  EXPECT_EQ(s.Sounds().back()->Name, "click1");
  FindButton(s.scene, "Stop music")->onClick.Invoke();
  EXPECT_EQ(s.Manager().currentMusicName(), "");
}

}  // namespace
}  // namespace game
