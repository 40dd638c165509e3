// The real app in this process, started through the start-up scene into the home scene (the
// runner's own set-up: headless backend, scripted input, event system, renderer, platform), with
// its data in a fresh folder that a test can fill first. Script lines run through the real
// script runner, so a test taps objects by name as a script does. Also used by the benchmarks.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/home/GameManager.h"
#include "app/shell/AppStart.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/Script.h"
#include "engine/backends/headless/ScriptRunner.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "layouts/Scenes.h"

namespace cb::test {

class HomeRig {
 public:
  static constexpr int kStartFrames = 400;

  // `prepare` runs on the data folder before the app starts (stored artwork, preferences).
  explicit HomeRig(std::function<void(const AppFolders&)> prepare = {}, int width = 540, int height = 960,
                   std::string promoBase = "file:///nonexistent-promo/") {
    folder_ = (std::filesystem::temp_directory_path() /
               ("crayonbox-home-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.headless = true;
    options_.tracePath = folder_ + "/trace.jsonl";
    options_.dataDir = folder_;
    options_.screenWidth = width;
    options_.screenHeight = height;
    options_.promoBase = promoBase;
    options_.mute = true;

    EngineOptions engineOptions;
    engineOptions.folders = AppFolders::Resolve(options_.dataDir);
    files::CreateFolders(engineOptions.folders.temporaryCache);
    files::CreateFolders(engineOptions.folders.persistent);
    if (prepare) prepare(engineOptions.folders);
    engineOptions.clock = std::make_unique<FixedClock>();
    engineOptions.tracePath = options_.tracePath;
    engineOptions.logToStderr = false;
    engineOptions.randomSeed = 7;
    engine_ = std::make_unique<Engine>(std::move(engineOptions));
    Engine& e = *engine_;
    // Christmas Eve 2026, noon.
    e.wallClock.SetFixed(1798113600);
    Backend& backend = AddHeadlessBackend(e, options_);
    input_ = &e.AddService<ScriptedInput>(e);
    e.AddService<Input>();
    e.AddService<EventSystem>(e);
    Renderer& renderer = e.AddService<Renderer>(e);
    renderer.SetScreenSize(options_.screenWidth, options_.screenHeight);
    e.AddService<Platform>(backend.MakePlatformParts(),
                           ScreenInfo{options_.screenWidth, options_.screenHeight, options_.SafeAreaOrScreen(), false});
    e.AddService<LaunchOptions>(options_);
    e.scenes.SetBuildList(layout::BuildList());
    StartCrayonbox(e);
    runner_ = std::make_unique<ScriptRunner>(e, *input_, folder_, std::nullopt);
  }

  ~HomeRig() {
    runner_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  bool RunUntil(const std::function<bool()>& done, int limit = kStartFrames) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runner_->Frame();
    }
    return done();
  }
  // Until the home scene's pages are built and the loading panel is gone.
  bool OpenHome() {
    return RunUntil([this] {
      return engine_->scenes.activeSceneName() == "Game" && GameManager::instance && GameManager::instance->ImageParent;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
  }
  // Runs script lines; the outcome's status is 0 when they all passed.
  RunOutcome Script(const std::string& text) {
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) return {2, parsed.error};
    return runner_->Run(parsed.commands);
  }
  GameObject* Find(const std::string& name) const { return engine_->Find(name); }

  Engine& engine() const { return *engine_; }
  GameManager& home() const { return *GameManager::instance; }
  const std::string& tracePath() const { return options_.tracePath; }
  const std::string& folder() const { return folder_; }

 private:
  static inline int counter_ = 0;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
