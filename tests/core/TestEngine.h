// A quiet engine for tests: fixed clock, preferences in memory, no log on stderr.
#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace cb::test {

inline std::unique_ptr<Engine> MakeEngine(uint32_t seed = 1) {
  EngineOptions options;
  options.prefsPath = ":memory:";
  options.logToStderr = false;
  options.randomSeed = seed;
  return std::make_unique<Engine>(std::move(options));
}

}  // namespace cb::test
