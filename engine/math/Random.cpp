/*
 * Generates a repeatable sequence from two 64-bit state words. Seed fills them, Next advances
 * them, and both Range overloads draw from Next, so the order of calls decides which number a
 * caller gets.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances `seed` itself, so the two words differ and cannot both be zero, a state Next
  // could never leave.
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

// xorshift128+: small, fast and the same everywhere.
uint64_t Random::Next() {
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

float Random::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  constexpr uint32_t kSteps = (1u << 24) - 1;
  uint32_t bits = static_cast<uint32_t>(Next() >> 40);
  float t = static_cast<float>(bits) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
  // Returning here leaves the sequence where it was and avoids a modulo by zero.
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace engine
