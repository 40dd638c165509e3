// Any scene of the build list in this process, started as the runner starts the app (headless
// backend, scripted input, event system, renderer, platform) and run until it is active with the
// loading panel gone. Controls are tapped by name through the script runner, as a script would.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/AppStart.h"
#include "app/shell/DisablePanel.h"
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

class SceneRig {
 public:
  // `scene` empty: the start-up scene, as the app starts.
  explicit SceneRig(const std::string& scene) {
    folder_ = (std::filesystem::temp_directory_path() /
               ("crayonbox-scene-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.headless = true;
    // A small screen: every frame is drawn, under the sanitizers.
    options_.screenWidth = 540;
    options_.screenHeight = 960;
    options_.dataDir = folder_;
    options_.scene = scene;
    options_.category = 0;
    options_.picture = 5;

    EngineOptions engineOptions;
    engineOptions.folders = AppFolders::Resolve(options_.dataDir);
    files::CreateFolders(engineOptions.folders.temporaryCache);
    files::CreateFolders(engineOptions.folders.persistent);
    engineOptions.clock = std::make_unique<FixedClock>();
    engineOptions.logToStderr = false;
    engineOptions.randomSeed = 7;
    engine_ = std::make_unique<Engine>(std::move(engineOptions));
    Engine& e = *engine_;
    Backend& backend = AddHeadlessBackend(e, options_);
    input_ = &e.AddService<ScriptedInput>(e);
    e.AddService<Input>();
    e.AddService<EventSystem>(e);
    e.AddService<Renderer>(e).SetScreenSize(options_.screenWidth, options_.screenHeight);
    e.AddService<Platform>(backend.MakePlatformParts(),
                           ScreenInfo{options_.screenWidth, options_.screenHeight, options_.SafeAreaOrScreen(), false});
    e.AddService<LaunchOptions>(options_);
    e.scenes.SetBuildList(layout::BuildList());
    StartCrayonbox(e);
    runner_ = std::make_unique<ScriptRunner>(e, *input_, folder_, std::nullopt);
  }

  ~SceneRig() {
    runner_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Runs frames until `done` holds, at most `limit`; whether it came true.
  bool RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runner_->Frame();
    }
    return done();
  }
  // Until `scene` is the active scene and no loading panel covers it.
  bool Reach(const std::string& scene) {
    return RunUntil([&] {
      if (engine_->scenes.activeSceneName() != scene) return false;
      DisablePanel* panel = DisablePanel::instance.get();
      return !panel || !panel->LoadingPanel || !panel->LoadingPanel->activeInHierarchy();
    });
  }
  // Runs script lines ("tap Clear", "down 10 10"); the runner's message when one fails.
  std::string Script(const std::string& text) {
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) return parsed.error;
    RunOutcome outcome = runner_->Run(parsed.commands);
    return outcome.status == 0 ? "" : outcome.message;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
  }

  Engine& engine() const { return *engine_; }

 private:
  static inline int counter_ = 0;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
