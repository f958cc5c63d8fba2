#pragma once
// What a rewarded video tells the screens above the services: a video that pays for the next
// stage was rewarded and has closed (AdsManager::CloseReward, one frame after the close). One
// list a scene, whichever of the two is made first; the screen controller subscribes when it is
// created. With none subscribed nobody hears.
#include "engine/core/ActionList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace game {

class AdsEvents : public engine::SceneSystem {
 public:
  explicit AdsEvents(engine::Scene&) {}
  static AdsEvents& Of(engine::Scene& scene) { return scene.System<AdsEvents>(); }

  engine::ActionList<> onRewardNextStage;
};

}  // namespace game
