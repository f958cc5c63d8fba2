// flightline-bundle: packs a folder into a bundle archive and lists an archive's entries.
//   flightline-bundle pack FOLDER OUT.flb
//   flightline-bundle list BUNDLE
#include <cstdio>
#include <string>

#include "engine/assets/BundleSource.h"
#include "engine/assets/BundleWriter.h"

namespace {

// Returns 2, which lets a script tell a wrong command line from a job that failed with 1.
int Usage() {
  std::fputs(
      "usage: flightline-bundle pack FOLDER OUT.flb   pack every file under FOLDER\n"
      "       flightline-bundle list BUNDLE           list a bundle's entries and sizes\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::string error;
  // The argument count must match exactly; a missing or extra one falls through to the usage text.
  if (command == "pack" && argc == 4) {
    if (!engine::PackFolder(argv[2], argv[3], error)) {
      std::fprintf(stderr, "flightline-bundle: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "list" && argc == 3) {
    auto source = engine::detail::OpenBundleSource(argv[2], error);
    if (!source) {
      // A null source with no error text is reported as no bundle at that path. The temporary
      // string lives until the call ends, so its c_str() stays valid.
      std::fprintf(
          stderr, "flightline-bundle: %s\n",
          error.empty() ? ("no bundle at '" + std::string(argv[2]) + "'").c_str() : error.c_str());
      return 1;
    }
    for (const std::string& name : source->names()) {
      std::vector<uint8_t> bytes;
      // Reads each entry whole to learn its size, so listing stops with 1 at the first unreadable
      // one, after the earlier lines are printed.
      if (!source->Read(name, bytes, error)) {
        std::fprintf(stderr, "flightline-bundle: %s\n", error.c_str());
        return 1;
      }
      std::printf("%10zu  %s\n", bytes.size(), name.c_str());
    }
    return 0;
  }
  return Usage();
}
