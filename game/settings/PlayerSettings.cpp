#include "game/settings/PlayerSettings.h"

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"

namespace game::settings {

namespace {

engine::Settings& Store(engine::Scene& scene) { return scene.System<engine::Storage>().settings(); }

bool Read(engine::Scene& scene, const char* key) { return Store(scene).GetInt(key, 0) == 1; }

void Write(engine::Scene& scene, const char* key, bool on) { Store(scene).SetInt(key, on ? 1 : 0); }

}  // namespace

bool ReduceMotion(engine::Scene& scene) { return Read(scene, kReduceMotionKey); }
bool ColourBlindLook(engine::Scene& scene) { return Read(scene, kColourBlindKey); }
bool FullScreen(engine::Scene& scene) { return Read(scene, kFullScreenKey); }

void SetReduceMotion(engine::Scene& scene, bool on) { Write(scene, kReduceMotionKey, on); }
void SetColourBlindLook(engine::Scene& scene, bool on) { Write(scene, kColourBlindKey, on); }

void SetFullScreen(engine::Scene& scene, bool on) {
  Write(scene, kFullScreenKey, on);
  scene.application().RequestFullScreen(on);
}

}  // namespace game::settings
