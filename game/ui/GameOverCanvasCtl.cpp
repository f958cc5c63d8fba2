#include "game/ui/GameOverCanvasCtl.h"

namespace game {

engine::Handle<GameOverCanvasCtl> GameOverCanvasCtl::instance;

}  // namespace game
