// The real app in this process: an engine set up by the runner's own AddRunServices after a
// headless backend (scripted input, event system, renderer, platform), with its data in a
// fresh scratch folder, started towards one scene. The scene rigs of the tests and benchmarks
// build on it and add their own accessors; frame benchmarks and the drawing tests use it as it is.
#pragma once

#include <unistd.h>

#include <cstdint>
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
#include "main/AppRunner.h"

namespace cb::test {

struct AppRigOptions {
  // What the app is started with; headless, dataDir and (with `trace`) tracePath are the rig's.
  LaunchOptions launch;
  std::string folderPrefix = "crayonbox-app";
  bool trace = false;  // a trace in the data folder
  uint32_t randomSeed = 7;
  bool memoryPrefs = false;  // the preference store in memory
  std::optional<int64_t> wallClock;  // fixed epoch seconds
  // Runs on the data folder before the app starts (stored artwork, preferences, broken files).
  std::function<void(const std::string& dataDir, const AppFolders&)> prepare;
  int frameLimit = 400;  // RunUntil's default
};

class AppRig {
 public:
  explicit AppRig(AppRigOptions o) : frameLimit_(o.frameLimit) {
    folder_ = (std::filesystem::temp_directory_path() /
               (o.folderPrefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_ = std::move(o.launch);
    options_.headless = true;
    options_.dataDir = folder_;
    if (o.trace) options_.tracePath = folder_ + "/trace.jsonl";

    EngineOptions engineOptions;
    engineOptions.folders = AppFolders::Resolve(options_.dataDir);
    files::CreateFolders(engineOptions.folders.temporaryCache);
    files::CreateFolders(engineOptions.folders.persistent);
    if (o.prepare) o.prepare(folder_, engineOptions.folders);
    engineOptions.clock = std::make_unique<FixedClock>();
    engineOptions.tracePath = options_.tracePath;
    engineOptions.logToStderr = false;
    engineOptions.randomSeed = o.randomSeed;
    if (o.memoryPrefs) engineOptions.prefsPath = ":memory:";
    engine_ = std::make_unique<Engine>(std::move(engineOptions));
    Engine& e = *engine_;
    if (o.wallClock) e.wallClock.SetFixed(*o.wallClock);
    input_ = &AddRunServices(e, AddHeadlessBackend(e, options_), options_);
    e.scenes.SetBuildList(layout::BuildList());
    StartCrayonbox(e);
    runner_ = std::make_unique<ScriptRunner>(e, *input_, folder_, std::nullopt);
  }
  // For the frame benchmarks and drawing tests. `scene` empty stays on the start-up scene's way to
  // the home scene.
  explicit AppRig(const std::string& scene, int screenW = 1080, int screenH = 1920,
                  std::optional<int> category = {}, std::optional<int> picture = {})
      : AppRig(FrameOptions(scene, screenW, screenH, category, picture)) {}

  ~AppRig() {
    runner_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Runs frames until `done` holds, at most `limit` (-1: the rig's default); whether it came true.
  bool RunUntil(const std::function<bool()>& done, int limit = -1) {
    if (limit < 0) limit = frameLimit_;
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
  // Runs script lines as --script would ("tap Undo", "drag 100 400 400 500 0.3"); the outcome's
  // status is 0 when every line ran, 2 when the text does not parse.
  RunOutcome Run(const std::string& text) {
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) return {2, parsed.error};
    return runner_->Run(parsed.commands);
  }
  // Its exit status alone (0 done).
  int RunScript(const std::string& text) { return Run(text).status; }

  Engine& engine() const { return *engine_; }
  Renderer& renderer() const { return GetRenderer(*engine_); }
  ScriptedInput& input() const { return *input_; }
  ScriptRunner& runner() const { return *runner_; }
  const LaunchOptions& launch() const { return options_; }
  const std::string& tracePath() const { return options_.tracePath; }
  const std::string& folder() const { return folder_; }

 private:
  static AppRigOptions FrameOptions(const std::string& scene, int w, int h, std::optional<int> category,
                                    std::optional<int> picture) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-scene-bench";
    o.launch.scene = scene;
    o.launch.category = category;
    o.launch.picture = picture;
    o.launch.screenWidth = w;
    o.launch.screenHeight = h;
    // Nothing to reach: the promotion check fails at once.
    o.launch.promoBase = "file:///nonexistent-crayonbox-promo";
    o.frameLimit = 600;
    return o;
  }

  static inline int counter_ = 0;
  int frameLimit_;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
