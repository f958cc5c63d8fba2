// CRC-32 as bundles and bakes store it: the standard check value, and eight bytes at a time the
// same as the bit-by-bit definition at every length and alignment, whole or in pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/assets/Crc32.h"

namespace engine {
namespace {

uint32_t BitByBit(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

TEST(Crc32Test, TheCheckValue) {
  const char* text = "123456789";
  EXPECT_EQ(Crc32(text, 9), 0xCBF43926u);
  EXPECT_EQ(Crc32(text, 0), 0u);
}

TEST(Crc32Test, EveryLengthAndAlignmentWholeOrInPieces) {
  std::vector<uint8_t> bytes(80);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  for (size_t at = 0; at < 8; ++at) {
    for (size_t n = 0; at + n <= 72; ++n) {
      const uint8_t* p = bytes.data() + at;
      const uint32_t expected = BitByBit(p, n);
      ASSERT_EQ(Crc32(p, n), expected) << "at " << at << ", " << n << " bytes";
      const size_t cut = n / 3;
      ASSERT_EQ(Crc32(p + cut, n - cut, Crc32(p, cut)), expected) << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace engine
