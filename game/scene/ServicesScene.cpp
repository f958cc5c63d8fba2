/*
 * Creates each app service on a root object of its own and returns handles to the manager, ads and
 * account services; ApplicationSetting is made first and gets no handle in the result.
 */
#include "game/scene/ServicesScene.h"

#include "engine/core/Scene.h"
#include "game/services/AccountManger.h"
#include "game/services/AdsManager.h"
#include "game/services/ApplicationSetting.h"
#include "game/services/ManagerCtl.h"

namespace game {

ServicesScene BuildServices(engine::Scene& scene) {
  ServicesScene s;
  scene.CreateObject("ApplicationSetting")->Add<ApplicationSetting>();
  s.managerCtl.Reset(scene.CreateObject("ManagerCtl")->Add<ManagerCtl>());
  s.adsManager.Reset(scene.CreateObject("AdsManager")->Add<AdsManager>());
  s.accountManger.Reset(scene.CreateObject("AccountManger")->Add<AccountManger>());
  return s;
}

}  // namespace game
