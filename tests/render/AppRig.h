// The real app in this process: an engine set up as the runner sets it up (headless backend,
// scripted input, event system, renderer, platform), started towards one scene at a chosen
// screen size. Frame benchmarks and the drawing tests step whole frames (update, layout,
// drawing) on it or run scripts.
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

class AppRig {
 public:
  // `scene` empty stays on the start-up scene's way to the home scene.
  AppRig(const std::string& scene, int screenW = 1080, int screenH = 1920, std::optional<int> category = {},
           std::optional<int> picture = {}) {
    folder_ = (std::filesystem::temp_directory_path() /
               ("crayonbox-scene-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.headless = true;
    options_.dataDir = folder_;
    options_.scene = scene;
    options_.category = category;
    options_.picture = picture;
    options_.screenWidth = screenW;
    options_.screenHeight = screenH;
    // Nothing to reach: the promotion check fails at once.
    options_.promoBase = "file:///nonexistent-crayonbox-promo";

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
    Renderer& renderer = e.AddService<Renderer>(e);
    renderer.SetScreenSize(screenW, screenH);
    e.AddService<Platform>(backend.MakePlatformParts(),
                           ScreenInfo{screenW, screenH, options_.SafeAreaOrScreen(), false});
    e.AddService<LaunchOptions>(options_);
    e.scenes.SetBuildList(layout::BuildList());
    StartCrayonbox(e);
    runner_ = std::make_unique<ScriptRunner>(e, *input_, folder_, std::nullopt);
  }

  ~AppRig() {
    runner_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runner_->Frame();
    }
    return done();
  }
  // Until `scene` is the active scene and the loading panel is down.
  bool Reach(const std::string& scene) {
    return RunUntil([&] {
      if (engine_->scenes.activeSceneName() != scene) return false;
      const DisablePanel* panel = DisablePanel::instance.get();
      return !panel || !panel->LoadingPanel || !panel->LoadingPanel->activeInHierarchy();
    });
  }
  void Frame() { runner_->Frame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
  }
  // Pointer actions, applied at the start of the next frame.
  void Down(Vector2 at) {
    input_->Queue([at](Input& in) {
      in.MouseMove(at);
      in.MouseButton(0, true);
    });
  }
  void Move(Vector2 at) {
    input_->Queue([at](Input& in) { in.MouseMove(at); });
  }
  void Up() {
    input_->Queue([](Input& in) { in.MouseButton(0, false); });
  }
  ScriptRunner& runner() { return *runner_; }
  // Runs a script as --script would; its exit status (0 done).
  int RunScript(const std::string& text) {
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.error.empty()) return 2;
    return runner_->Run(parsed.commands).status;
  }
  Engine& engine() const { return *engine_; }
  Renderer& renderer() const { return GetRenderer(*engine_); }

 private:
  static inline int counter_ = 0;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
