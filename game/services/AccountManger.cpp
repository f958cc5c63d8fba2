#include "game/services/AccountManger.h"

#include "engine/core/Scene.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"

namespace game {

engine::Handle<AccountManger> AccountManger::_instance;

AccountManger* AccountManger::Instance() {
  if (!_instance) {
    engine::Scene* scene = engine::Scene::Current();
    _instance.Reset(scene ? scene->FindComponent<AccountManger>() : nullptr);
  }
  return _instance.Get();
}

void AccountManger::OnCreate() {
  // The engine runs one scene a run, so the object lives as long as the program: there is no
  // later scene load for it to survive.
  if (!_instance) {
    _instance.Reset(this);
  } else if (_instance.Get() != this) {
    scene().Destroy(&object());
  }
}

void AccountManger::OnFirstFrame() {
  if (_instance.Get() != this) return;  // a second one, on its way out
  using engine::NetworkReachability;
  NetworkReachability reach = scene().System<engine::NetworkPlatform>().internetReachability();
  if (reach != NetworkReachability::ReachableViaCarrierDataNetwork &&
      reach != NetworkReachability::ReachableViaLocalAreaNetwork) {
    return;
  }
  engine::GameServicesClient& client = scene().System<engine::GameServicesPlatform>().client();
  engine::Handle<AccountManger> self(this);
  client.AddPlayerUpdatedListener([self] {
    if (self) self->UpdatePlayerUI();
  });
  client.SignIn([](const engine::SignInResult&) {});
}

void AccountManger::UpdatePlayerUI() {
  // Nothing in the game shows the player yet.
  [[maybe_unused]] engine::PlayerSignInState state =
      scene().System<engine::GameServicesPlatform>().client().currentPlayer().state;
}

}  // namespace game
