#pragma once
// How the device reaches the network, as the operating system tells it. A desktop has no
// carrier data network: an interface that is up, has a carrier and is not the loopback, with
// a route through it, means a local area network; anything less means no network.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

struct NetworkInterface {
  std::string name;
  bool up = false;
  bool running = false;  // has a carrier (a cable, an associated radio)
  bool loopback = false;
};

// From the interfaces and the kernel's route tables (the text of /proc/net/route and
// /proc/net/ipv6_route); lines that cannot be read are skipped.
NetworkReachability ReachabilityFrom(const std::vector<NetworkInterface>& interfaces,
                                     std::string_view ipv4Routes, std::string_view ipv6Routes);
// This machine's interfaces (getifaddrs), one entry a name.
std::vector<NetworkInterface> ListNetworkInterfaces();
// This machine's reachability now.
NetworkReachability ReadNetworkReachability();

// The scene's view of it: scene.System<NetworkPlatform>().internetReachability().
class NetworkPlatform : public SceneSystem {
 public:
  explicit NetworkPlatform(Scene&) {}
  // Asked anew at every call.
  NetworkReachability internetReachability() const {
    return probe_ ? probe_() : ReadNetworkReachability();
  }
  // Replaces the operating system's answer (tests); an empty probe restores it.
  void SetProbe(std::function<NetworkReachability()> probe) { probe_ = std::move(probe); }

 private:
  std::function<NetworkReachability()> probe_;
};

}  // namespace engine
