// The command line as parsed at start-up (main/CommandLine.h; the options are in the README).
// The runner adds it as a service so that backends and the app read the same values: the scene
// to go straight to, the selection to store before it, folders, the screen and the run's limits.
#pragma once

#include <optional>
#include <string>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

namespace cb {

class LaunchOptions final : public EngineService {
 public:
  bool headless = false;
  int screenWidth = 1080, screenHeight = 1920;
  std::optional<RectInt> safeArea;  // screen pixels; none: the whole screen
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  std::string dataDir;     // empty: the XDG folders
  std::string contentDir;  // empty: beside the executable
  std::string promoBase;   // empty: from content/settings.json
  std::string scriptPath;
  std::optional<double> seconds;
  std::string tracePath;
  std::string frameTimesPath;  // --frame-times: one CSV line a frame
  std::string captureDir;  // empty: the current folder
  std::string scene;
  std::optional<int> category, picture, glow;
  bool mobile = false;
  bool mute = false;
  std::optional<int64_t> clock;  // --clock: the wall clock starts here (seconds since the epoch)
  uint32_t seed = 0;             // --seed; 0: seeded from the machine

  // The safe area to use: the given one, or the whole screen.
  Rect SafeAreaOrScreen() const {
    if (safeArea) return Rect(safeArea->x, safeArea->y, safeArea->width, safeArea->height);
    return Rect(0, 0, screenWidth, screenHeight);
  }
};

// The options of the engine: engine.Get<LaunchOptions>(); the runner adds them.
const LaunchOptions& GetLaunchOptions(const Engine& engine);

}  // namespace cb
