/*
 * Draws random masks with libsodium, skipping zero because XOR with it hides nothing.
 */
#include "engine/storage/SecureValue.h"

#include <sodium.h>

#include "engine/storage/internal/Sodium.h"

namespace engine::detail {

uint32_t NewMask() {
  EnsureSodium();
  uint32_t m = 0;
  while (m == 0) m = randombytes_random();
  return m;
}

}  // namespace engine::detail
