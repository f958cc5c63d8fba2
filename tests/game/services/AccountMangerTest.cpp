/*
 * Runs the sign-in component inside a scene and checks what reaches the game-services client. The
 * network probe, and in all but the last case the client too, are replaced before the component is
 * created, so whatever it asks for afterwards goes to them. The recording client never answers by
 * itself, which lets a test decide when a listener or a result arrives. The last case keeps the
 * scene's own client and polls it until the player is signed in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "game/services/AccountManger.h"

namespace game::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
using engine::NetworkReachability;

// A sign-in stays pending here until a test invokes `callback`. Listeners accumulate, whereas a
// second SignIn would replace the stored callback.
class RecordingClient : public engine::GameServicesClient {
 public:
  int signIns = 0;
  int playerReads = 0;
  std::vector<std::function<void()>> listeners;
  std::function<void(const engine::SignInResult&)> callback;

  void AddPlayerUpdatedListener(std::function<void()> l) override { listeners.push_back(l); }
  void SignIn(std::function<void(const engine::SignInResult&)> c) override {
    ++signIns;
    callback = std::move(c);
  }
  // The interface makes this const but the read must be counted; the cast is valid because
  // make_shared creates a non-const object.
  engine::GamePlayer currentPlayer() const override {
    ++const_cast<RecordingClient*>(this)->playerReads;
    return {};
  }
};

struct SignInScene {
  // The body runs after both members are initialised, so `client` already holds an object although
  // it is declared below `scene`.
  explicit SignInScene(NetworkReachability reach) {
    scene.System<engine::NetworkPlatform>().SetProbe([reach] { return reach; });
    scene.System<engine::GameServicesPlatform>().SetClient(client);
  }
  engine::Scene scene;
  std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
};

TEST(AccountMangerTest, TheSignInIsAttemptedOnlyWithAReachableNetwork) {
  struct Case {
    NetworkReachability reach;
    int signIns;
  };
  for (Case c : {Case{NetworkReachability::NotReachable, 0},
                 {NetworkReachability::ReachableViaCarrierDataNetwork, 1},
                 {NetworkReachability::ReachableViaLocalAreaNetwork, 1}}) {
    SignInScene s(c.reach);
    s.scene.CreateObject("AccountManger")->Add<AccountManger>();
    s.scene.RunFrame(kDt);
    // A second frame would reveal a sign-in repeated every frame: the count must stay at 1, or at
    // 0 when unreachable.
    s.scene.RunFrame(kDt);
    EXPECT_EQ(s.client->signIns, c.signIns) << static_cast<int>(c.reach);
    EXPECT_EQ(s.client->listeners.size(), static_cast<size_t>(c.signIns));
  }
}

TEST(AccountMangerTest, TheListenerReadsThePlayerAndTheResultChangesNothing) {
  SignInScene s(NetworkReachability::ReachableViaLocalAreaNetwork);
  auto* account = s.scene.CreateObject("AccountManger")->Add<AccountManger>();
  s.scene.RunFrame(kDt);
  ASSERT_EQ(s.client->listeners.size(), 1u);
  s.client->listeners[0]();
  // Exactly one read also shows that nothing asked for the player before the listener ran.
  EXPECT_EQ(s.client->playerReads, 1);
  s.client->callback({engine::SignInStatus::Failed, "no account"});
  EXPECT_EQ(AccountManger::Instance(), account);
}

TEST(AccountMangerTest, ASecondAccountMangerRemovesItselfAndSignsNobodyIn) {
  SignInScene s(NetworkReachability::ReachableViaLocalAreaNetwork);
  auto* first = s.scene.CreateObject("AccountManger")->Add<AccountManger>();
  s.scene.CreateObject("AccountManger (2)")->Add<AccountManger>();
  s.scene.RunFrame(kDt);
  s.scene.RunFrame(kDt);
  EXPECT_EQ(s.client->signIns, 1);
  EXPECT_EQ(s.scene.FindRoot("AccountManger (2)"), nullptr);
  EXPECT_EQ(AccountManger::Instance(), first);
}

TEST(AccountMangerTest, OnTheDesktopTheLocalPlayerEndsSignedIn) {
  engine::Scene scene;
  scene.System<engine::NetworkPlatform>().SetProbe(
      [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
  scene.CreateObject("AccountManger")->Add<AccountManger>();
  engine::GameServicesClient& client = scene.System<engine::GameServicesPlatform>().client();
  // Bounded at 600 frames, 10 s of scene time with at least 1 ms of real time after each, so a
  // sign-in that never completes fails the expectation instead of hanging.
  for (int i = 0; i < 600 && client.currentPlayer().state != engine::PlayerSignInState::SignedIn;
       ++i) {
    scene.RunFrame(kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(client.currentPlayer().state, engine::PlayerSignInState::SignedIn);
}

}  // namespace
}  // namespace game::testing
