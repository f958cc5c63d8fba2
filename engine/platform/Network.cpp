#include "engine/platform/Network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

// Interfaces with a usable route in one table. `flagsField` and `ifaceField` are the columns
// (0-based) of the flags (hexadecimal) and the interface name; `header` skips a title line.
std::set<std::string> RoutedInterfaces(std::string_view table, size_t flagsField, size_t ifaceField,
                                       bool header) {
  std::set<std::string> out;
  std::istringstream lines{std::string(table)};
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (std::exchange(first, false) && header) continue;
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    if (f.size() <= std::max(flagsField, ifaceField)) continue;
    unsigned long flags = 0;
    try {
      flags = std::stoul(f[flagsField], nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    if ((flags & kRouteUp) && !(flags & kRouteReject)) out.insert(f[ifaceField]);
  }
  return out;
}

[[maybe_unused]] std::string ReadFile(const char* path) {  // not in the browser
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

NetworkReachability ReachabilityFrom(const std::vector<NetworkInterface>& interfaces,
                                     std::string_view ipv4Routes, std::string_view ipv6Routes) {
  // /proc/net/route: Iface Destination Gateway Flags ...; a title line first.
  std::set<std::string> routed = RoutedInterfaces(ipv4Routes, 3, 0, true);
  // /proc/net/ipv6_route: destination, its length, source, its length, next hop, metric,
  // references, use, flags, interface; no title.
  routed.merge(RoutedInterfaces(ipv6Routes, 8, 9, false));
  for (const NetworkInterface& i : interfaces) {
    if (i.up && i.running && !i.loopback && routed.count(i.name)) {
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  return NetworkReachability::NotReachable;
}

#ifdef __EMSCRIPTEN__

// The page has no interfaces to look at: the browser says whether it is online, and some
// browsers whether through a mobile network.
// clang-format off
EM_JS(int, flightline_browser_reachability, (), {
  if (typeof navigator === "undefined" || !navigator.onLine) return 0;
  var connection = navigator.connection;
  return connection && connection.type === "cellular" ? 1 : 2;
});
// clang-format on

std::vector<NetworkInterface> ListNetworkInterfaces() { return {}; }

NetworkReachability ReadNetworkReachability() {
  switch (flightline_browser_reachability()) {
    case 0:
      return NetworkReachability::NotReachable;
    case 1:
      return NetworkReachability::ReachableViaCarrierDataNetwork;
    default:
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
}

#else

std::vector<NetworkInterface> ListNetworkInterfaces() {
  std::vector<NetworkInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    auto same = [a](const NetworkInterface& i) { return i.name == a->ifa_name; };
    if (std::any_of(out.begin(), out.end(), same)) continue;  // one entry per address family
    out.push_back({a->ifa_name, (a->ifa_flags & IFF_UP) != 0, (a->ifa_flags & IFF_RUNNING) != 0,
                   (a->ifa_flags & IFF_LOOPBACK) != 0});
  }
  freeifaddrs(list);
  return out;
}

NetworkReachability ReadNetworkReachability() {
  // Asked at every start: the route tables are read only as far as the answer needs them.
  const std::vector<NetworkInterface> interfaces = ListNetworkInterfaces();
  const bool candidate = std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) {
    return i.up && i.running && !i.loopback;
  });
  if (!candidate) return NetworkReachability::NotReachable;
  const std::string ipv4 = ReadFile("/proc/net/route");
  if (NetworkReachability r = ReachabilityFrom(interfaces, ipv4, {});
      r != NetworkReachability::NotReachable) {
    return r;
  }
  return ReachabilityFrom(interfaces, ipv4, ReadFile("/proc/net/ipv6_route"));
}

#endif

}  // namespace engine
