#pragma once
// The online layer's part of the game's state (GameState.h): "online", "hub", "hubList",
// "hubMessage", "board" and "myLevelsOnline".
#include "app/console/Script.h"

namespace engine {
class Scene;
}

namespace app::console {

void AddOnlineState(engine::Scene& scene, Json& state);

}  // namespace app::console
