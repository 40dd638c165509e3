// Headless backend: ages the input state each frame and builds the trace-only platform parts.
#include "engine/backends/headless/HeadlessBackend.h"

#include <thread>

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
  PaceWhileAServerIsAsked();
  if (Input* input = GetInput(engine_)) input->BeginFrame();
}

void HeadlessBackend::PaceWhileAServerIsAsked() {
  // A frame of the fixed clock is 1/60 s of app time; here it also takes that much real time.
  constexpr std::chrono::microseconds kFrame{16667};
  if (engine_.requests.PendingServerCount() > 0) std::this_thread::sleep_until(lastFrame_ + kFrame);
  lastFrame_ = std::chrono::steady_clock::now();
}

Backend& AddHeadlessBackend(Engine& engine, const LaunchOptions& options) {
  return engine.AddService<HeadlessBackend>(engine, options);
}

}  // namespace cb
