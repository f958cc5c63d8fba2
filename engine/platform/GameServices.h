#pragma once
// The platform's game services as the game sees them: a sign-in client with a player-updated
// event, a sign-in that reports through a callback, and the current player's sign-in state.
// Callbacks and listeners run on the engine's main thread (see MainThread.h).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/platform/internal/MainThread.h"

namespace engine {

class Scene;

enum class SignInStatus { Success, Canceled, Failed };

struct SignInResult {
  SignInStatus status = SignInStatus::Failed;
  std::string message;  // why it failed; empty on success
};

enum class PlayerSignInState { SignedOut, SigningIn, SignedIn };

struct GamePlayer {
  std::string id;  // empty while signed out
  std::string displayName;
  PlayerSignInState state = PlayerSignInState::SignedOut;
};

class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;
  // Called whenever the current player changes (signed in, signed out, renamed).
  virtual void AddPlayerUpdatedListener(std::function<void()> listener) = 0;
  // Starts a sign-in and returns at once; `callback` gets the outcome later.
  virtual void SignIn(std::function<void(const SignInResult&)> callback) = 0;
  virtual GamePlayer currentPlayer() const = 0;
};

// The desktop's game services: the operating system's user signs in as the local player. The
// account lookup can wait on a directory service, so it runs on a thread of its own; its outcome
// comes back through the main-thread queue.
class LocalGameServicesClient final : public GameServicesClient,
                                      public std::enable_shared_from_this<LocalGameServicesClient> {
 public:
  explicit LocalGameServicesClient(std::shared_ptr<MainThreadQueue> mainThread);
  ~LocalGameServicesClient() override;

  void AddPlayerUpdatedListener(std::function<void()> listener) override;
  void SignIn(std::function<void(const SignInResult&)> callback) override;
  GamePlayer currentPlayer() const override { return player_; }

 private:
  void Finish(const GamePlayer& player, const SignInResult& result);

  std::shared_ptr<MainThreadQueue> mainThread_;
  std::vector<std::function<void()>> listeners_;
  std::vector<std::function<void(const SignInResult&)>> waiting_;  // callbacks of the sign-in
  GamePlayer player_;
  std::thread worker_;
};

// The scene's game services: scene.System<GameServicesPlatform>().client().
class GameServicesPlatform : public SceneSystem {
 public:
  explicit GameServicesPlatform(Scene& scene);
  GameServicesClient& client();
  // Replaces the client (a device build, a test); nullptr brings the local one back.
  void SetClient(std::shared_ptr<GameServicesClient> client);

 private:
  Scene& scene_;
  std::shared_ptr<GameServicesClient> client_;
};

}  // namespace engine
