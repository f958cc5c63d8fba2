#include "game/services/AdsManager.h"

#include "engine/core/Scene.h"

namespace game {

engine::Handle<AdsManager> AdsManager::_instance;

AdsManager* AdsManager::Instance() {
  if (AdsManager* m = _instance.Get()) return m;
  engine::Scene* scene = engine::Scene::Current();
  _instance.Reset(scene ? scene->FindComponent<AdsManager>() : nullptr);
  return _instance.Get();
}

void AdsManager::ShowRewardAds(eReward /*_reward*/) {
  // Nothing is ever loaded without the SDK.
  RequestRewardBasedVideo();
}

}  // namespace game
