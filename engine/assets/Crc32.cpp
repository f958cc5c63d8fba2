/*
 * Computes the checksum a byte at a time through a 256-entry table built on the first call.
 */
#include "engine/assets/Crc32.h"

#include <array>

namespace engine {

uint32_t Crc32(const void* data, size_t size, uint32_t crc) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1u) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
      t[i] = r;
    }
    return t;
  }();
  const auto* p = static_cast<const uint8_t*>(data);
  // Undoes the closing inversion of an earlier call, so its result can be passed in to continue
  // over the next block.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = (crc >> 8) ^ table[(crc ^ p[i]) & 0xFFu];
  return ~crc;
}

}  // namespace engine
