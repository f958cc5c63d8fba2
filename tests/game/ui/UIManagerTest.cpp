/*
 * Checks the screen controller as a whole: its start-up state, the click lock, the fade that hides
 * screen changes, the sound switch and the blinking title. An accepted press takes a lock of half
 * a second and, where it changes the screen, starts a fade that reaches black after a quarter of a
 * second, acts, and clears again. Lock and fade run side by side, so a new screen can be up while
 * presses are still ignored. The timing tests choose frame lengths that are exact in binary and
 * count frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/Storage.h"
#include "engine/ui/Slider.h"
#include "game/ui/StarBurst.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game::testing {
namespace {

// Calls `action` from its Update in the frame it is armed for: a press in mid-frame.
class Caller : public engine::Cloneable<Caller> {
 public:
  std::function<void()> action;
  void OnFrame() override {
    if (!action) return;
    // The action is moved out and cleared before it is called, so it runs once, and it may arm a
    // new action without destroying the function that is still running.
    auto a = std::move(action);
    action = nullptr;
    a();
  }
};

class UIManagerTest : public ScreensTest {
 protected:
  void SetUp() override { Frame(); }  // Start: the start menu, the sound switch, the music
};

TEST_F(UIManagerTest, StartsOnTheStartMenuWithTheLookupsFilledAndTheFadePutAway) {
  EXPECT_EQ(ui.currentMenuState, eMenuState::startMenu);
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"StartMenuCanvas"});
  EXPECT_FALSE(ui.img_fade->object().activeFlag());
  for (bool filled : {bool(ui.StartMenuCanvas), bool(ui.InGameCanvas),
                      bool(ui.ResultCanvas),    bool(ui.stageCanvas),
                      bool(ui.btn_start),       bool(ui.btn_level),
                      bool(ui.btn_sound),       bool(ui.TitleObject),
                      bool(ui.txt_neo),         bool(ui.txt_level),
                      bool(ui.txt_timeAmount),  bool(ui.slider_timeAmount),
                      bool(ui.btn_goStage),     bool(ui.img_hand),
                      bool(ui.clear),           bool(ui.fail),
                      bool(ui.txt_clear),       bool(ui.txt_fail),
                      bool(ui.btn_goMain),      bool(ui.btn_nextLevel),
                      bool(ui.btn_restart),     bool(ui.btn_nextLevelAds)}) {
    EXPECT_TRUE(filled);
  }
  EXPECT_EQ(SoundManager::Instance()->currentMusicName(), "backgroundMusic");
}

TEST_F(UIManagerTest, OnlyTheFirstOfTwoPressesWithinTheLockActsEvenOnAnotherScreen) {
  // Two buttons of one screen, 0.1 s apart.
  Click("StartMenuCanvas/btn_start");
  EXPECT_TRUE(ui.isLockClick);
  Run(0.1f);
  Click("StartMenuCanvas/btn_level");
  Run(1.0f);
  // The start button leads into the game and the level button to the stage list, so this state
  // shows which of the two presses acted.
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
  EXPECT_EQ(ClickSounds(), 1);

  // Across screens: the in-game screen is there after 0.25 s, and its button is pressed
  // 0.4 s after the start button.
  Run(1.0f);
  // Called directly, this changes the screen without a press, so it neither takes the lock nor
  // adds a click sound.
  ui.ShowStartMenu();
  Click("StartMenuCanvas/btn_start");
  // Click has already run one frame, which is taken off here so that the next press comes 0.4 s
  // after the first. By then the fade has switched screens, but the lock still has 0.1 s to go.
  Run(0.4f - kFrame);
  ASSERT_EQ(ShownScreens(), std::vector<std::string>{"InGameCanvas"});
  Click("InGameCanvas/btn_goStage");
  Run(1.0f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
  EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(UIManagerTest, AnIgnoredPressDoesNotExtendTheLock) {
  const float dt = 1.0f / 64.0f;           // exact in binary, so the times below are exact
  Click("StartMenuCanvas/btn_sound", dt);  // t = 0
  // Read after the first press has already flipped the switch: an ignored press leaves this value
  // alone and an accepted one changes it.
  bool first = data.soundOn;
  // Run goes on to whole frames: this makes 25, so the next press falls in the 26th frame after
  // the first, at 26/64 s, still inside the lock.
  Run(0.4f - dt, dt);
  Click("StartMenuCanvas/btn_sound", dt);  // t = 0.4: ignored
  EXPECT_EQ(static_cast<bool>(data.soundOn), first);
  EXPECT_TRUE(ui.isLockClick);
  // Eight more frames make 34/64 s since the first press. Had the ignored press renewed the lock,
  // it would still hold here.
  Run(0.125f, dt);  // t = 0.525: the first lock has run out on time
  EXPECT_FALSE(ui.isLockClick);
  Run(0.075f - dt, dt);
  Click("StartMenuCanvas/btn_sound", dt);  // t = 0.6: accepted, a new lock
  EXPECT_NE(static_cast<bool>(data.soundOn), first);
  EXPECT_TRUE(ui.isLockClick);
  // These are 31 frames, so the new lock stands at 31/64 s and holds. The single frame after them
  // completes 32/64 s, which ends it.
  Run(0.5f - dt, dt);
  EXPECT_TRUE(ui.isLockClick);
  Frame(dt);
  EXPECT_FALSE(ui.isLockClick);
  EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(UIManagerTest, TheFadeActsOnceInTheFrameInWhichAQuarterSecondHasPassedAndClearsAtOnce) {
  // Four of these frames make the quarter second, so the alpha moves by exactly 0.25 a frame.
  const float dt = 1.0f / 16.0f;
  auto* caller = scene.CreateObject("caller")->Add<Caller>();
  int runs = 0;
  long actionFrame = -1;
  // The fade is started from inside a frame's update, as a real press would do, and not between
  // two frames.
  caller->action = [&] {
    ui.StartRoutine(ui.DoFadeInAndOut([&] {
      ++runs;
      actionFrame = scene.time().frameCount;
    }));
  };
  auto alpha = [&] { return ui.img_fade->color().a; };
  Frame(dt);  // started in this frame: its first step counts this frame's time
  long start = scene.time().frameCount;
  EXPECT_TRUE(ui.img_fade->object().activeFlag());
  EXPECT_FLOAT_EQ(alpha(), 0.25f);
  Frame(dt);
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
  Frame(dt);
  EXPECT_FLOAT_EQ(alpha(), 0.75f);
  Frame(dt);  // 0.25 s counted: full black, the action waits for the next step
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_EQ(runs, 0);
  Frame(dt);  // 0.25 s have passed since the start frame
  EXPECT_EQ(runs, 1);
  // The start frame and the three after it darken the screen to 0.25, 0.5, 0.75 and 1. The action
  // runs in the fourth frame after the start.
  EXPECT_EQ(actionFrame, start + 4);
  EXPECT_FLOAT_EQ(alpha(), 0.75f);  // already clearing in the action's frame
  Frame(dt);
  Frame(dt);
  EXPECT_FLOAT_EQ(alpha(), 0.25f);
  Frame(dt);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  // The picture is fully clear here but still active; it is put away in the step that follows.
  EXPECT_TRUE(ui.img_fade->object().activeFlag());
  Frame(dt);
  EXPECT_FALSE(ui.img_fade->object().activeFlag());
  Run(1.0f, dt);
  EXPECT_EQ(runs, 1);
}

TEST_F(UIManagerTest, AButtonsScreenChangeHappensBehindTheBlackFade) {
  Click("StartMenuCanvas/btn_level");
  EXPECT_EQ(ui.currentMenuState, eMenuState::startMenu);
  while (ui.currentMenuState == eMenuState::startMenu) {
    // The alpha is taken before the frame that may change the screen, since in that frame the fade
    // is already clearing again. The player must have seen full black in the frame before.
    float before = ui.img_fade->color().a;
    Frame();
    if (ui.currentMenuState != eMenuState::startMenu) {
      EXPECT_FLOAT_EQ(before, 1.0f);
    }
  }
  EXPECT_EQ(ui.currentMenuState, eMenuState::stage);
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"StageCanvas"});
  Run(0.3f);
  EXPECT_FALSE(ui.img_fade->object().activeFlag());
}

TEST_F(UIManagerTest, TheSoundSwitchTurnsBothMutesAndThePictureAndSavesNothing) {
  ASSERT_TRUE(data.soundOn);
  auto picture = [&] { return ui.btn_sound->object().Find<engine::Image>()->sprite(); };
  // Both the texture and the rectangle are compared, because two pictures on the same texture
  // differ only in their rectangle.
  auto is = [](const engine::Sprite& a, const engine::Sprite& b) {
    return a.texture == b.texture && a.rect == b.rect;
  };
  EXPECT_TRUE(is(picture(), ui.soundOn));
  int storedBefore = scene.System<engine::Storage>().prefs().GetInt("soundOn", -1);

  Click("StartMenuCanvas/btn_sound");
  EXPECT_FALSE(data.soundOn);
  EXPECT_TRUE(is(picture(), ui.soundOff));
  EXPECT_TRUE(SoundManager::GetMusicMuted());
  EXPECT_TRUE(SoundManager::GetSoundMuted());
  // The click is played before the switch mutes the sounds.
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_EQ(scene.System<engine::Storage>().prefs().GetInt("soundOn", -1), storedBefore);

  // Waits out the half-second lock; without it the second press would be ignored.
  Run(0.6f);
  Click("StartMenuCanvas/btn_sound");
  EXPECT_TRUE(data.soundOn);
  EXPECT_TRUE(is(picture(), ui.soundOn));
  EXPECT_FALSE(SoundManager::GetMusicMuted());
  EXPECT_FALSE(SoundManager::GetSoundMuted());
}

TEST(UIManagerSoundTest, StartingWithTheSoundOffMutesBothAndStillRequestsTheMusic) {
  engine::Scene scene;
  GameScene game = BuildGameScene(scene);
  // The setting has to change before the first frame, where the start-up reads it. The fixture
  // runs that frame in its SetUp, so this test builds its own scene.
  game.dataManager->soundOn = false;
  scene.RunFrame(1.0f / 60.0f);
  UIManager& ui = *game.uiManager;
  const engine::Sprite& shown = ui.btn_sound->object().Find<engine::Image>()->sprite();
  EXPECT_EQ(shown.texture, ui.soundOff.texture);
  EXPECT_EQ(shown.rect, ui.soundOff.rect);
  // Makes sure that the two pictures differ, since otherwise the checks above would hold for
  // either one.
  EXPECT_NE(shown.rect, ui.soundOn.rect);
  EXPECT_TRUE(SoundManager::GetMusicMuted());
  EXPECT_TRUE(SoundManager::GetSoundMuted());
  EXPECT_EQ(SoundManager::Instance()->currentMusicName(), "backgroundMusic");
}

TEST_F(UIManagerTest, TheTitleBlinksBetweenOpaqueAnd0Point3AtRandomIntervals) {
  std::vector<double> changes;
  std::vector<float> alphas;
  float last = ui.txt_neo->color().a;
  EXPECT_EQ(last, 255.0f);  // the first step already ran in Start
  for (int i = 0; i < 600; ++i) {
    Frame();
    float a = ui.txt_neo->color().a;
    if (a != last) {
      changes.push_back(scene.time().time);
      alphas.push_back(a);
      last = a;
    }
  }
  // The loop covers 10 s and a wait lasts about 0.52 s at most, so at least 19 changes fit in.
  ASSERT_GE(changes.size(), 10u);
  for (size_t i = 0; i < alphas.size(); ++i) {
    // The title starts opaque, so the changes at even places go to 0.3 and those at odd places
    // back to 255.
    EXPECT_EQ(alphas[i], i % 2 == 0 ? 0.3f : 255.0f);
    if (i > 0) {
      EXPECT_GE(changes[i] - changes[i - 1], 0.1 - 1e-6);
      // A change becomes visible only at a frame, so a wait of 0.5 s can look up to one frame
      // longer.
      EXPECT_LE(changes[i] - changes[i - 1], 0.5 + kFrame + 1e-6);
    }
  }
  // It keeps blinking behind other screens: they hide the menu's canvas, not its objects.
  ui.ChangeMenu(eMenuState::stage);
  int behind = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    if (ui.txt_neo->color().a != last) ++behind, last = ui.txt_neo->color().a;
  }
  EXPECT_GE(behind, 2);
}

TEST_F(UIManagerTest, EveryScreenChangeClearsTheStarBurst) {
  data.gameLevel = 3;
  ui.ShowResult(true);
  Frame();
  auto* star = ui.clear->FindChild("img_star/vfx_star")->Find<StarBurst>();
  EXPECT_TRUE(star->isPlaying());
  EXPECT_GT(star->particleCount(), 0);
  // The state is already the result, so this shows that the burst is cleared even when the change
  // leads to the same screen.
  ui.ChangeMenu(eMenuState::result);
  EXPECT_FALSE(star->isPlaying());
  EXPECT_EQ(star->particleCount(), 0);
}

}  // namespace
}  // namespace game::testing
