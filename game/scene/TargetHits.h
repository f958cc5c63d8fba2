#pragma once
// What the arrow does to the targets: the hit components on the four templates (the plain
// moons of the Mars template included) and the looks a hit leaves behind: the destruction
// effect, the fat target's reduced material, its reduction effect and its blue idle effect.
namespace engine {
class Scene;
}  // namespace engine

namespace game {

class EnemyCreator;

void AttachTargetHits(engine::Scene& scene, EnemyCreator& creator);

}  // namespace game
