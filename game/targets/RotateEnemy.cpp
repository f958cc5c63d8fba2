#include "game/targets/RotateEnemy.h"

#include "engine/core/SceneObject.h"

namespace game {

void RotateEnemy::OnFirstFrame() { StartRoutine(Rotate()); }

engine::Routine RotateEnemy::Rotate() {
  for (;;) {
    if (isRotateAble) transform().Rotate({0, rotateDegree, 0});
    // Ends at the first frame after 0.01 s: one step a frame up to 100 frames a second.
    co_await engine::WaitSeconds{0.01f};
  }
}

}  // namespace game
