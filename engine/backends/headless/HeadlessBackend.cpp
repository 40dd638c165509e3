// Headless backend: ages the input state each frame and builds the trace-only platform parts.
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/backends/desktop/DesktopPlatform.h"
#include "engine/platform/Input.h"

namespace cb {

PlatformParts HeadlessBackend::MakePlatformParts() {
  DesktopOptions desktop;
  desktop.picturesFolder = PicturesFolder(options_.dataDir);
  desktop.mobile = options_.mobile;
  PlatformParts parts = MakeDesktopParts(engine_, desktop);
  parts.sound = MakeTracedSilentSound(engine_);
  return parts;
}

void HeadlessBackend::OnInput() {
  if (Input* input = GetInput(engine_)) input->BeginFrame();
}

Backend& AddHeadlessBackend(Engine& engine, const LaunchOptions& options) {
  return engine.AddService<HeadlessBackend>(engine, options);
}

}  // namespace cb
