// Uniform random numbers. The mapping from the generator's 32-bit words to ranges is our own
// rather than std's distributions, so a seed gives the same numbers with every standard library.
#include "engine/core/Random.h"

namespace cb {

float Random::Range(float a, float b) {
  // Dividing by the largest word (not one past it) lets both ends come out.
  double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
  float v = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
  // Rounding to float may step just past an end.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Multiply-and-shift with rejection of the few words that would favour low values.
  uint64_t product = static_cast<uint64_t>(generator_()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(generator_()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(product >> 32));
}

}  // namespace cb
