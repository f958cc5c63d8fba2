/*
 * Checks how reachability is worked out from a list of interfaces and the text of the IPv4 and
 * IPv6 route tables, all passed in as plain values so that the table of cases does not depend on
 * the machine. The second test goes through the scene's NetworkPlatform, where a probe can stand
 * in for the reading of the operating system.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Network.h"

namespace engine {
namespace {

const char* kRouteTitle =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Puts the title row first, as in the real table; with no lines it gives a table that has a title
// and no routes.
std::string Ipv4(const std::string& lines) { return kRouteTitle + lines; }

// A line of /proc/net/ipv6_route with the given flags and interface.
std::string Ipv6(const char* flags, const char* iface) {
  return std::string(
             "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
             "00000000000000000000000000000000 00000100 00000001 00000000 ") +
         flags + " " + iface + "\n";
}

TEST(NetworkTest, ALocalAreaNetworkNeedsALiveInterfaceThatIsNotTheLoopbackWithARoute) {
  // The second flag is what tells wifiNoCarrier from eth, and the last one is set for the loopback
  // alone.
  const NetworkInterface lo{"lo", true, true, true};
  const NetworkInterface eth{"eth0", true, true, false};
  const NetworkInterface ethDown{"eth0", false, false, false};
  const NetworkInterface wifiNoCarrier{"wlan0", true, false, false};
  // Flags 0003 have the lowest bit set, which Linux uses for a route that is up. The switched-off
  // case below is this same line with flags 0000, so that column alone decides it.
  const std::string ethDefault =
      Ipv4("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
  const std::string loOnly = Ipv4("lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n");
  struct Case {
    const char* what;
    std::vector<NetworkInterface> interfaces;
    std::string ipv4, ipv6;
    NetworkReachability expected;
  };
  const auto lan = NetworkReachability::ReachableViaLocalAreaNetwork;
  const auto none = NetworkReachability::NotReachable;
  const Case cases[] = {
      {"an ethernet default route", {lo, eth}, ethDefault, "", lan},
      {"only the loopback", {lo}, loOnly, Ipv6("80200001", "lo"), none},
      {"routes but the interface is down", {lo, ethDown}, ethDefault, "", none},
      {"up without a carrier",
       {lo, wifiNoCarrier},
       Ipv4("wlan0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"),
       "",
       none},
      {"a live interface and no route", {lo, eth}, Ipv4(""), "", none},
      {"a route switched off (flags without up)",
       {lo, eth},
       Ipv4("eth0\t00000000\t010200C0\t0000\t0\t0\t0\t00000000\t0\t0\t0\n"),
       "",
       none},
      {"an IPv6 route only", {lo, eth}, Ipv4(""), Ipv6("00000001", "eth0"), lan},
      {"an IPv6 reject route", {lo, eth}, Ipv4(""), Ipv6("00200201", "eth0"), none},
      {"unreadable lines are skipped",
       {lo, eth},
       Ipv4("garbage\neth0\t00000000\tzz\tnothex\n"
            "eth0 short\n"),
       "x y\n",
       none},
      {"nothing at all", {}, "", "", none},
  };
  for (const Case& c : cases) {
    // The row's text is printed on failure, since the loop would otherwise not tell which case
    // broke.
    EXPECT_EQ(ReachabilityFrom(c.interfaces, c.ipv4, c.ipv6), c.expected) << c.what;
  }
}

TEST(NetworkTest, TheDesktopHasNoCarrierNetworkAndAProbeReplacesTheOperatingSystem) {
  // Whatever this machine has, it is never a carrier network.
  EXPECT_NE(ReadNetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  Scene scene;
  NetworkPlatform& platform = scene.System<NetworkPlatform>();
  platform.SetProbe([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
  EXPECT_EQ(platform.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // An empty function removes the probe, and the answer comes from the operating system again.
  platform.SetProbe({});
  EXPECT_EQ(platform.internetReachability(), ReadNetworkReachability());
}

}  // namespace
}  // namespace engine
