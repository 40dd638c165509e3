// The browser backend: the engine runs in a worker and the page shows its frames in a canvas of
// the screen's size (only the rows that changed are sent), turns the page's mouse, touch and
// wheel events into input state, plays sounds through WebAudio, opens links in a new tab, saves
// gallery pictures as downloads (and in the album folder of the browser's storage, as the
// desktop's folder) and shares through the browser's share sheet where it takes a picture.
//
// Headless (scripts/web-run) it is the desktop's headless run in the browser: frames of exactly
// 1/60 s driven by the script, sounds traced but silent; the canvas still shows every frame.
#pragma once

#include <vector>

#include "engine/backends/Backend.h"
#include "engine/backends/FingerIds.h"
#include "engine/backends/web/WebBridge.h"
#include "engine/platform/LaunchOptions.h"

namespace cb {

class Input;

class WebBackend final : public Backend {
 public:
  WebBackend(Engine& engine, const LaunchOptions& options) : engine_(engine), options_(options) {}
  bool Open(std::string& error) override;
  PlatformParts MakePlatformParts() override;
  void Present(const RenderTexture& frame) override;
  void OnInput() override;

 private:
  void Apply(const web::PageEvent& event, Input& input);
  Vector2 ToScreen(const web::PageEvent& event) const;

  Engine& engine_;
  LaunchOptions options_;
  FingerIds fingers_;
  std::vector<web::PageEvent> held_;  // events kept for the next frame (see OnInput)
  std::vector<uint8_t> shown_;        // the canvas's pixels, top row first
};

Backend& AddWebBackend(Engine& engine, const LaunchOptions& options);

}  // namespace cb
