#pragma once
// Seedable random source; the same seed gives the same sequence on every machine.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  float Value() { return Range(0.0f, 1.0f); }  // [0, 1]
  uint64_t Next();

 private:
  uint64_t state_[2];
};

}  // namespace engine
