// Uniform random numbers for the app: floats in [a, b], ints in [a, b). Seedable so tests and
// scripted runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace cb {

class Random {
 public:
  explicit Random(uint32_t seed = std::random_device{}()) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }
  // Uniform in [a, b], both ends included.
  float Range(float a, float b);
  // Uniform in [a, b); returns a when the range is empty.
  int Range(int a, int b);
  // Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};

}  // namespace cb
