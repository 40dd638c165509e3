// The real glow scene in this process, set up as the runner sets it up (headless backend,
// scripted input, event system, renderer, platform) and opened on one glow picture. Tests drive
// it with script lines and look at the creator, its strokes and the trace.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/glow/LineCreator.h"
#include "app/shell/AppStart.h"
#include "app/shell/Globale.h"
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
#include "tests/platform/TraceLines.h"

namespace cb::test {

struct GlowPageOptions {
  int glow = 0;
  int width = 540, height = 960;
  std::optional<RectInt> safeArea;
  std::string contentDir;  // empty: the packaged content
  // Runs before the app starts, with the data folder: to break what it relies on.
  std::function<void(const std::string& dataDir)> prepare;
};

class GlowPage {
 public:
  static constexpr int kStartFrames = 240;

  explicit GlowPage(GlowPageOptions o = {}) {
    Globale::Reset();
    folder_ = (std::filesystem::temp_directory_path() /
               ("crayonbox-glow-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.headless = true;
    options_.tracePath = folder_ + "/trace.jsonl";
    options_.dataDir = folder_;
    options_.scene = "Glow";
    options_.glow = o.glow;
    options_.screenWidth = o.width;
    options_.screenHeight = o.height;
    options_.safeArea = o.safeArea;
    options_.contentDir = o.contentDir;

    EngineOptions engineOptions;
    engineOptions.folders = AppFolders::Resolve(options_.dataDir);
    files::CreateFolders(engineOptions.folders.temporaryCache);
    files::CreateFolders(engineOptions.folders.persistent);
    if (o.prepare) o.prepare(folder_);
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

  ~GlowPage() {
    runner_.reset();
    engine_.reset();
    Globale::Reset();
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
  // Until the scene has started (its swatches are there).
  bool Open() {
    return RunUntil([this] { return LineCreator::instance && engine_->Find("Pen_30"); }) && (Frames(2), true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
  }
  // Runs script lines ("tap Undo", "drag 100 400 400 500 0.3"); the outcome's status is 0 when
  // every line ran.
  RunOutcome Run(const std::string& script) {
    ScriptParseResult parsed = ParseScript(script);
    if (!parsed.error.empty()) return {2, parsed.error};
    return runner_->Run(parsed.commands);
  }

  LineCreator& creator() const { return *LineCreator::instance; }
  size_t strokes() const { return creator().gameObject().childCount(); }
  Engine& engine() const { return *engine_; }
  Renderer& renderer() const { return GetRenderer(*engine_); }
  std::vector<nlohmann::json> Trace() const { return ReadTrace(options_.tracePath); }
  std::vector<nlohmann::json> Events(const std::string& kind) const { return EventsOf(Trace(), kind); }
  const std::string& folder() const { return folder_; }
  // A screen pixel, in the page's 1080 x 1920 reference units.
  int X(float reference) const { return static_cast<int>(reference * options_.screenWidth / 1080.0f); }
  int Y(float reference) const { return static_cast<int>(reference * options_.screenHeight / 1920.0f); }

 private:
  static inline int counter_ = 0;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
