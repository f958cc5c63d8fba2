#pragma once
// The app services of the game scene, each on a root object of its own name:
//   "ApplicationSetting"  a 720 x 1280 window at 60 frames a second
//   "ManagerCtl"          no Manager below it, so the screens' "backgroundMusic" is the first
//                         (and only) start-up music
//   "AdsManager"          the rewarded video behind the result screen's next-by-video button
//   "AccountManger"       the game-services sign-in, when the network is reachable
// No SystemSetting: on the desktop its full screen would cover the whole display at every
// start; F11 gives full screen when wanted.
#include "engine/core/Handle.h"

namespace engine {
class Scene;
}

namespace game {

class AccountManger;
class AdsManager;
class ManagerCtl;

struct ServicesScene {
  engine::Handle<ManagerCtl> managerCtl;
  engine::Handle<AdsManager> adsManager;
  engine::Handle<AccountManger> accountManger;
};

ServicesScene BuildServices(engine::Scene& scene);

}  // namespace game
