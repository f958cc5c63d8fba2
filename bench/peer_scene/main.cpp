// The peer scene as a program: runs N frames (100,000 by default) after 600 to settle and
// prints the mean frame time, the boxes entered and the process's peak resident memory, in the
// same shape as the other engine's run of the scene (bench/peer_scene/godot/), which
// bench/peer_scene/compare.sh sets beside it.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/peer_scene/PeerScene.h"

int main(int argc, char** argv) {
  long frames = 100000;
  if (argc > 1) {
    char* end = nullptr;
    frames = std::strtol(argv[1], &end, 10);
    if (!end || *end != '\0' || frames <= 0) {
      std::fprintf(stderr, "usage: peer_scene [FRAMES]\n");
      return 2;
    }
  }
  bench::PeerScene peer;
  for (int i = 0; i < 600; ++i) peer.Frame();
  const long enteredBefore = peer.entered();
  const auto begin = std::chrono::steady_clock::now();
  for (long i = 0; i < frames; ++i) peer.Frame();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("frame_us %.3f entered_per_frame %.3f peak_rss_mib %.1f\n", 1e6 * seconds / frames,
              static_cast<double>(peer.entered() - enteredBefore) / static_cast<double>(frames),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
