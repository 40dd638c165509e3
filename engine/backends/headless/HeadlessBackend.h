// The headless backend: no window and no sound device. The screen and its safe area come from
// the options, sounds and every outside action go to the trace, the gallery still writes its
// PNG files, and no program is ever started. Input comes only from the script. Frames run as
// fast as they can, except while a request to a server is out: its time-out counts real
// seconds, so those frames are paced to real time, as a device would run them.
#pragma once

#include <chrono>

#include "engine/backends/Backend.h"
#include "engine/platform/LaunchOptions.h"

namespace cb {

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(Engine& engine, const LaunchOptions& options) : engine_(engine), options_(options) {}
  bool Open(std::string&) override { return true; }
  PlatformParts MakePlatformParts() override;
  void Present(const RenderTexture&) override {}
  void OnInput() override;

 private:
  void PaceWhileAServerIsAsked();

  Engine& engine_;
  LaunchOptions options_;
  std::chrono::steady_clock::time_point lastFrame_;
};

Backend& AddHeadlessBackend(Engine& engine, const LaunchOptions& options);

}  // namespace cb
