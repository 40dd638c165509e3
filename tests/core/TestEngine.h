// A quiet engine for tests and benchmarks: preferences in memory, no log on stderr, a fixed
// random stream.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"

namespace cb::test {

inline EngineOptions QuietEngineOptions(uint32_t seed = 7) {
  EngineOptions options;
  options.prefsPath = ":memory:";
  options.logToStderr = false;
  options.randomSeed = seed;
  return options;
}

inline std::unique_ptr<Engine> MakeEngine(uint32_t seed = 1) {
  return std::make_unique<Engine>(QuietEngineOptions(seed));
}

}  // namespace cb::test
