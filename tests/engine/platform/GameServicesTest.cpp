#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Scene.h"
#include "engine/platform/GameServices.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(GameServicesTest, TheLocalPlayerSignsInWithoutBlockingAndHearsOfItOnTheMainThread) {
  Scene scene;
  GameServicesClient& client = scene.System<GameServicesPlatform>().client();
  const std::thread::id main = std::this_thread::get_id();
  int updates = 0;
  std::vector<SignInStatus> results;
  client.AddPlayerUpdatedListener([&] {
    EXPECT_EQ(std::this_thread::get_id(), main);
    ++updates;
  });
  client.SignIn([&](const SignInResult& r) {
    EXPECT_EQ(std::this_thread::get_id(), main);
    // The player is in by the time the callback hears of it.
    EXPECT_EQ(client.currentPlayer().state, PlayerSignInState::SignedIn);
    results.push_back(r.status);
  });
  client.SignIn({});  // a second request while the first runs shares its lookup
  EXPECT_EQ(client.currentPlayer().state, PlayerSignInState::SigningIn);
  EXPECT_TRUE(results.empty());

  for (int i = 0; i < 600 && results.empty(); ++i) {
    scene.RunFrame(kDt);
    if (results.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(results, std::vector<SignInStatus>{SignInStatus::Success});
  EXPECT_EQ(updates, 1);
  GamePlayer player = client.currentPlayer();
  EXPECT_EQ(player.id.rfind("local:", 0), 0u);
  EXPECT_FALSE(player.displayName.empty());

  // Signed in already: the answer still comes in a later frame, not inside the call.
  client.SignIn([&](const SignInResult& r) { results.push_back(r.status); });
  EXPECT_EQ(results.size(), 1u);
  scene.RunFrame(kDt);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(updates, 1);
}

TEST(GameServicesTest, AClientGoneBeforeItsLookupEndsIsNeverCalledBack) {
  bool called = false;
  {
    Scene scene;
    scene.System<GameServicesPlatform>().client().SignIn(
        [&](const SignInResult&) { called = true; });
  }  // the scene and its client go; the lookup thread is joined
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
