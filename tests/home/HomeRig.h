// The real app in this process, started through the start-up scene into the home scene, with its
// data in a fresh folder that a test can fill first. Script lines run through the real script
// runner, so a test taps objects by name as a script does. Also used by the benchmarks.
#pragma once

#include <functional>
#include <string>

#include "app/home/GameManager.h"
#include "tests/support/AppRig.h"

namespace cb::test {

class HomeRig : public AppRig {
 public:
  static constexpr int kStartFrames = 400;

  // `prepare` runs on the data folder before the app starts (stored artwork, preferences).
  explicit HomeRig(std::function<void(const AppFolders&)> prepare = {}, int width = 540, int height = 960,
                   std::string promoBase = "file:///nonexistent-promo/")
      : AppRig(Options(std::move(prepare), width, height, std::move(promoBase))) {}

  // Until the home scene's pages are built and the loading panel is gone.
  bool OpenHome() {
    return RunUntil([this] {
      return engine().scenes.activeSceneName() == "Game" && GameManager::instance && GameManager::instance->ImageParent;
    });
  }
  // Runs script lines; the outcome's status is 0 when they all passed.
  RunOutcome Script(const std::string& text) { return Run(text); }
  GameObject* Find(const std::string& name) const { return engine().Find(name); }

  GameManager& home() const { return *GameManager::instance; }

 private:
  static AppRigOptions Options(std::function<void(const AppFolders&)> prepare, int width, int height,
                               std::string promoBase) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-home";
    o.trace = true;
    o.launch.screenWidth = width;
    o.launch.screenHeight = height;
    o.launch.promoBase = std::move(promoBase);
    o.launch.mute = true;
    if (prepare) o.prepare = [prepare = std::move(prepare)](const std::string&, const AppFolders& f) { prepare(f); };
    // Christmas Eve 2026, noon.
    o.wallClock = 1798113600;
    o.frameLimit = kStartFrames;
    return o;
  }
};

}  // namespace cb::test
