#include "engine/platform/LaunchOptions.h"

#include "engine/core/Engine.h"

namespace cb {

const LaunchOptions& GetLaunchOptions(const Engine& engine) {
  if (const LaunchOptions* options = engine.GetService<LaunchOptions>()) return *options;
  static const LaunchOptions defaults;
  return defaults;
}

}  // namespace cb
