#pragma once
// The game's state as the console sees it from outside: what `state` prints and `expect`
// reads. Fields (StatePaths.h lists them): frame, menu, canvases, result, gameLevel,
// levelData, soundOn, musicMuted, soundMuted, timeAmount, isEnableTouch, isLockClick, enemyCount,
// targets, arrow, buttons, texts, music, sounds, fade, quit. Floats are rounded to 4 decimals.
#include <memory>
#include <string>
#include <vector>

#include "app/console/Script.h"
#include "engine/core/Handle.h"

namespace engine {
class Scene;
}
namespace game {
class SMSound;
class SoundManager;
}  // namespace game

namespace app::console {

// The names of the sound effects started since the last Take, seen once after every frame.
class SoundWatch {
 public:
  void Observe(engine::Scene& scene);
  std::vector<std::string> Take();
  const std::vector<std::string>& started() const { return started_; }

 private:
  // Held, so a new sound can never take the address of one that was just cleaned up.
  std::vector<std::shared_ptr<game::SMSound>> listed_;
  std::vector<std::string> started_;
  // The manager found last: searching the whole scene every frame cost more than the frame.
  engine::Handle<game::SoundManager> manager_;
};

// The state now; `sounds` is the list of effects started since the last capture.
Json CaptureState(engine::Scene& scene, std::vector<std::string> sounds);

// "startMenu", "inGame", "result", "stage" (the spelling of eMenuState), or "" without screens.
std::string MenuName(engine::Scene& scene);

}  // namespace app::console
