// The SDL2 backend: a resizable window (or full screen) that shows the renderer's screen target
// scaled to fit with bars, mouse, touch and wheel input mapped back to screen pixels, sound
// through SDL2_mixer, links and the share sheet through xdg-open, the gallery album as a folder
// of the user's pictures, and a real clock paced to about 60 frames a second.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>

#include "engine/backends/Backend.h"
#include "engine/backends/FingerIds.h"
#include "engine/backends/desktop/ProgramLauncher.h"
#include "engine/platform/LaunchOptions.h"

namespace cb {

class Input;

class SdlBackend final : public Backend {
 public:
  SdlBackend(Engine& engine, const LaunchOptions& options);
  ~SdlBackend() override;

  bool Open(std::string& error) override;
  PlatformParts MakePlatformParts() override;
  void Present(const RenderTexture& frame) override;
  void OnInput() override;

 private:
  void Pace();
  void HandleEvent(const SDL_Event& event, Input& input);
  Vector2 WindowToScreen(float x, float y) const;

  Engine& engine_;
  LaunchOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
  ProgramLauncher launcher_;
  FingerIds fingers_;  // SDL's finger ids to small ones, as the app expects
  std::chrono::steady_clock::time_point nextFrame_{};
};

Backend& AddSdlBackend(Engine& engine, const LaunchOptions& options);

}  // namespace cb
