#include "engine/platform/GameServices.h"

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/core/internal/Threads.h"

namespace engine {

namespace {

// The account's name and full name from the user database; may block on a network lookup.
GamePlayer LookUpLocalPlayer(SignInResult& result) {
  uid_t uid = getuid();
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
  GamePlayer player;
  player.id = "local:" + std::to_string(uid);
  if (error != 0 || !found) {
    // Still a player: the account exists even when its name cannot be read.
    player.displayName = "Player";
  } else {
    std::string gecos = found->pw_gecos ? found->pw_gecos : "";
    std::string fullName = gecos.substr(0, gecos.find(','));
    player.displayName =
        !fullName.empty() ? fullName : (found->pw_name ? found->pw_name : "Player");
  }
  player.state = PlayerSignInState::SignedIn;
  result = {SignInStatus::Success, {}};
  return player;
}

}  // namespace

LocalGameServicesClient::LocalGameServicesClient(std::shared_ptr<MainThreadQueue> mainThread)
    : mainThread_(std::move(mainThread)) {}

LocalGameServicesClient::~LocalGameServicesClient() {
  if (worker_.joinable()) worker_.join();
}

void LocalGameServicesClient::AddPlayerUpdatedListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void LocalGameServicesClient::SignIn(std::function<void(const SignInResult&)> callback) {
  if (player_.state == PlayerSignInState::SignedIn) {
    // Already in: the answer still comes later, never inside the call.
    std::weak_ptr<LocalGameServicesClient> self = weak_from_this();
    mainThread_->Post([self, callback] {
      if (self.lock() && callback) callback({SignInStatus::Success, {}});
    });
    return;
  }
  if (callback) waiting_.push_back(std::move(callback));
  if (player_.state == PlayerSignInState::SigningIn) return;  // one lookup answers them all
  player_.state = PlayerSignInState::SigningIn;
  if (worker_.joinable()) worker_.join();  // the last lookup has long finished
  std::weak_ptr<LocalGameServicesClient> self = weak_from_this();
  std::shared_ptr<MainThreadQueue> queue = mainThread_;
  auto lookUp = [self, queue] {
    SignInResult result;
    GamePlayer player = LookUpLocalPlayer(result);
    // Only the queue is touched here; the client itself is changed on the main thread.
    queue->Post([self, player, result] {
      if (auto client = self.lock()) client->Finish(player, result);
    });
  };
  // Without threads the lookup runs now; its answer still comes from the queue, later.
  if constexpr (kHasThreads) {
    worker_ = std::thread(lookUp);
  } else {
    lookUp();
  }
}

void LocalGameServicesClient::Finish(const GamePlayer& player, const SignInResult& result) {
  player_ = player;
  auto listeners = listeners_;
  for (auto& l : listeners) l();
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& c : waiting) c(result);
}

GameServicesPlatform::GameServicesPlatform(Scene& scene) : scene_(scene) {}

GameServicesClient& GameServicesPlatform::client() {
  if (!client_) {
    client_ = std::make_shared<LocalGameServicesClient>(scene_.System<MainThread>().queue());
  }
  return *client_;
}

void GameServicesPlatform::SetClient(std::shared_ptr<GameServicesClient> client) {
  client_ = std::move(client);
}

}  // namespace engine
