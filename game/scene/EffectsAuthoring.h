#pragma once
// The visual effects the scene's author puts on the game: a glitch burst on the camera when the
// arrow explodes, an elastic tail on the arrow, and gradients on the title, the result captions
// and the framed buttons.
#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"

namespace game {

// After the screens and the play objects are built.
void AuthorEffects(engine::Scene& scene, GameScene& game);

}  // namespace game
