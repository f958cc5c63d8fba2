#include "engine/storage/internal/Sodium.h"

#include <sodium.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

void EnsureSodium() {
  static const bool ready = [] {
    if (sodium_init() < 0) {
      // Without a working random source no key can be made; running on would be unsafe.
      log::Error("libsodium could not be initialised");
      std::abort();
    }
    return true;
  }();
  (void)ready;
}

}  // namespace engine
