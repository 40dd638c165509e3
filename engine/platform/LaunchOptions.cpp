/*
 * Looks the options up among the engine's services on each call.
 */
#include "engine/platform/LaunchOptions.h"

#include "engine/core/Engine.h"

namespace cb {

const LaunchOptions& GetLaunchOptions(const Engine& engine) { return engine.Get<LaunchOptions>(); }

}  // namespace cb
