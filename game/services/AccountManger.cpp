#include "game/services/AccountManger.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"

namespace game {

using Kept = engine::PerScene<AccountManger>;

AccountManger* AccountManger::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  if (!Kept::Get(scene)) Kept::Set(*scene, scene->FindComponent<AccountManger>());
  return Kept::Get(scene);
}

void AccountManger::OnCreate() {
  // The engine runs one scene a run, so the object lives as long as the program: there is no
  // later scene load for it to survive.
  AccountManger* kept = Kept::Get(&scene());
  if (!kept) {
    Kept::Set(scene(), this);
  } else if (kept != this) {
    scene().Destroy(&object());
  }
}

void AccountManger::OnFirstFrame() {
  if (Kept::Get(&scene()) != this) return;  // a second one, on its way out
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
