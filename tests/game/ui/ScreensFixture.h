#pragma once
// The whole game scene, headless, on an in-memory progress store, with helpers to press the
// screens' buttons through the pointer (as the mouse does), run frames and watch the click
// sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/audio/SoundManager.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/StageCanvas.h"
#include "game/ui/UIManager.h"

namespace game::testing {

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::Scene scene;
  GameScene game = BuildGameScene(scene);
  UIManager& ui = *game.uiManager;
  DataManager& data = *game.dataManager;

  // Runs frames of `dt` seconds until `seconds` have passed (at least one).
  void Run(float seconds, float dt = kFrame) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  void Frame(float dt = kFrame) {
    scene.RunFrame(dt);
    NoteSounds();
  }
  // A press and release on the middle of the widget at `path` under the controller,
  // delivered in the next frame (which this runs).
  void Click(const std::string& path, float dt = kFrame) {
    Queue(path);
    Frame(dt);
  }
  void Queue(const std::string& path) {
    engine::Vec2 at = ScreenCentre(path);
    auto& input = scene.System<engine::Input>();
    input.QueuePointerDown(at);
    input.QueuePointerUp(at);
  }
  void Back() { scene.System<engine::Input>().QueueKeyDown(engine::Key::Back); }

  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* o = ui.object().FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  engine::Vec2 ScreenCentre(const std::string& path) {
    auto* rt = Find(path).Find<engine::UiRect>();
    auto c = rt->GetCanvasCorners();
    return rt->rootCanvas()->CanvasToScreen((c[0] + c[2]) * 0.5f);
  }
  bool Shown(const char* screen) { return Find(screen).Find<engine::Canvas>()->enabled(); }
  // The screens whose canvas is on, by name.
  std::vector<std::string> ShownScreens() {
    std::vector<std::string> out;
    for (const char* s : {"StartMenuCanvas", "InGameCanvas", "ResultCanvas", "StageCanvas"}) {
      if (Shown(s)) out.push_back(s);
    }
    return out;
  }

  // Every sound started so far, by name, in order.
  std::vector<std::string> sounds;
  int ClickSounds() {
    NoteSounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "buttonClick"));
  }
  void NoteSounds() {
    SoundManager* m = SoundManager::Instance();
    if (!m) return;
    for (const SoundManager::Sound& s : m->sounds()) {
      if (std::find(seen_.begin(), seen_.end(), s) != seen_.end()) continue;
      seen_.push_back(s);  // held, so no later sound reuses its address
      sounds.push_back(s->Name);
    }
  }

  void SetStates(std::initializer_list<std::pair<int, int>> states) {
    for (int i = 0; i < DataManager::MAX_LEVEL; ++i) data.levelData[static_cast<size_t>(i)] = 0;
    for (auto [level, state] : states) data.levelData[static_cast<size_t>(level)] = state;
  }

 private:
  std::vector<SoundManager::Sound> seen_;
};

}  // namespace game::testing
