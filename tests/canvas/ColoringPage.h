// The real colouring scene in this process: an engine set up as the runner sets it up (headless
// backend, scripted input, event system, renderer, platform), started on one picture and run
// until its page is ready. Tests and benchmarks then call the painter directly and step frames.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/canvas/CanvasManager.h"
#include "app/canvas/DrawManager.h"
#include "app/shell/AppStart.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/ScriptRunner.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "layouts/Scenes.h"

namespace cb::test {

class ColoringPage {
 public:
  // Frames allowed for start-up: splash, catalogue, scene load, outline and first snapshot.
  static constexpr int kStartFrames = 240;

  ColoringPage(int category, int picture) {
    folder_ = (std::filesystem::temp_directory_path() /
               ("crayonbox-page-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.headless = true;
    options_.tracePath = folder_ + "/trace.jsonl";
    options_.dataDir = folder_;
    options_.scene = "Coloring";
    options_.category = category;
    options_.picture = picture;

    EngineOptions engineOptions;
    engineOptions.folders = AppFolders::Resolve(options_.dataDir);
    files::CreateFolders(engineOptions.folders.temporaryCache);
    files::CreateFolders(engineOptions.folders.persistent);
    engineOptions.clock = std::make_unique<FixedClock>();
    engineOptions.tracePath = options_.tracePath;
    engineOptions.logToStderr = false;
    engineOptions.randomSeed = 7;
    engine_ = std::make_unique<Engine>(std::move(engineOptions));
    Engine& e = *engine_;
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

  ~ColoringPage() {
    runner_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Runs frames until `done` holds, at most `limit`; whether it came true.
  bool RunUntil(const std::function<bool()>& done, int limit = kStartFrames) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runner_->Frame();
    }
    return done();
  }
  // Until the page is on the paint target and its first snapshot taken.
  bool Open() {
    return RunUntil([] { return DrawManager::instance && DrawManager::instance->StarDrawing && DrawManager::instance->CurrentOrder >= 0; });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
  }

  const std::string& tracePath() const { return options_.tracePath; }
  DrawManager& painter() const { return *DrawManager::instance; }
  Engine& engine() const { return *engine_; }
  Renderer& renderer() const { return GetRenderer(*engine_); }
  ScriptedInput& input() const { return *input_; }
  ScriptRunner& runner() const { return *runner_; }

  // The screen pixel over page pixel (x, y) (unzoomed: the drawing area lies 1:1 on the screen).
  Vector2 ScreenOf(int x, int y) const {
    const DrawManager& dm = painter();
    Vector3 local{x + 0.5f - dm.TextureDimensions.x / 2.0f, y + 0.5f - dm.TextureDimensions.y / 2.0f, 0};
    Vector3 world = dm._CustomSize->transform().TransformPoint(local);
    Vector3 screen = dm.cam->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  Vector3 WorldOf(int x, int y) const {
    const DrawManager& dm = painter();
    Vector3 local{x + 0.5f - dm.TextureDimensions.x / 2.0f, y + 0.5f - dm.TextureDimensions.y / 2.0f, 0};
    Vector3 world = dm._CustomSize->transform().TransformPoint(local);
    return {world.x, world.y, 0};
  }

 private:
  static inline int counter_ = 0;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
