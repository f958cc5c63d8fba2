/*
 * Keeps each player choice as an integer in the scene's stored settings; getters look it up on
 * every call, so no copy here can go stale.
 */
#include "game/settings/PlayerSettings.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"

namespace game::settings {

namespace {

engine::Settings& Store(engine::Scene& scene) { return scene.System<engine::Storage>().settings(); }

// A missing key reads as 0, and only exactly 1 counts as on: a stored 2 would read as off.
bool Read(engine::Scene& scene, const char* key) { return Store(scene).GetInt(key, 0) == 1; }

void Write(engine::Scene& scene, const char* key, bool on) { Store(scene).SetInt(key, on ? 1 : 0); }

}  // namespace

bool ReduceMotion(engine::Scene& scene) { return Read(scene, kReduceMotionKey); }
bool ColourBlindLook(engine::Scene& scene) { return Read(scene, kColourBlindKey); }
bool FullScreen(engine::Scene& scene) { return Read(scene, kFullScreenKey); }
// Bypasses Read because the default differs: with nothing stored this gives 1, so vibration starts
// on.
bool Vibration(engine::Scene& scene) { return Store(scene).GetInt(kVibrationKey, 1) != 0; }

bool LessonSeen(engine::Scene& scene, const char* lesson) {
  // The lesson name becomes part of the key, so "bombs" is kept under "lessonSeen_bombs".
  return Read(scene, (std::string("lessonSeen_") + lesson).c_str());
}

void SetLessonSeen(engine::Scene& scene, const char* lesson) {
  Write(scene, (std::string("lessonSeen_") + lesson).c_str(), true);
}

void SetReduceMotion(engine::Scene& scene, bool on) { Write(scene, kReduceMotionKey, on); }
void SetColourBlindLook(engine::Scene& scene, bool on) { Write(scene, kColourBlindKey, on); }
void SetVibration(engine::Scene& scene, bool on) { Write(scene, kVibrationKey, on); }

void SetFullScreen(engine::Scene& scene, bool on) {
  Write(scene, kFullScreenKey, on);
  scene.application().RequestFullScreen(on);
}

}  // namespace game::settings
