// A mini-game scene of the real app in this process, set up as the runner sets it up (headless
// backend, scripted input, event system, renderer, platform) and started straight into the
// scene. Tests drive it with script lines and raw fingers, and read the trace back; benchmarks
// use it too, so a failure goes to `fail` (tests point it at their failure report).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/coins/CoinsManager.h"
#include "app/minigames/CBManager.h"
#include "app/minigames/MatchShadowManager.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "layouts/Scenes.h"
#include "tests/platform/TraceLines.h"

namespace cb::test {

class MiniGameRig {
 public:
  // A small screen keeps the sanitizer build quick; the layouts are laid out for any size.
  // `memoryPrefs`: the preference store in memory, for timing what the game does rather than the disk.
  MiniGameRig(const std::string& scene, int width = 540, int height = 960, bool memoryPrefs = false) {
    folder_ = (std::filesystem::temp_directory_path() /
               ("crayonbox-minigame-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                  .string();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.headless = true;
    options_.tracePath = folder_ + "/trace.jsonl";
    options_.dataDir = folder_;
    options_.scene = scene;
    options_.screenWidth = width;
    options_.screenHeight = height;

    EngineOptions engineOptions;
    engineOptions.folders = AppFolders::Resolve(options_.dataDir);
    files::CreateFolders(engineOptions.folders.temporaryCache);
    files::CreateFolders(engineOptions.folders.persistent);
    engineOptions.clock = std::make_unique<FixedClock>();
    engineOptions.tracePath = options_.tracePath;
    engineOptions.logToStderr = false;
    engineOptions.randomSeed = 11;
    if (memoryPrefs) engineOptions.prefsPath = ":memory:";
    engine_ = std::make_unique<Engine>(std::move(engineOptions));
    Engine& e = *engine_;
    Backend& backend = AddHeadlessBackend(e, options_);
    input_ = &e.AddService<ScriptedInput>(e);
    e.AddService<Input>();
    e.AddService<EventSystem>(e);
    Renderer& renderer = e.AddService<Renderer>(e);
    renderer.SetScreenSize(width, height);
    e.AddService<Platform>(backend.MakePlatformParts(), ScreenInfo{width, height, options_.SafeAreaOrScreen(), false});
    e.AddService<LaunchOptions>(options_);
    e.scenes.SetBuildList(layout::BuildList());
    StartCrayonbox(e);
    runner_ = std::make_unique<ScriptRunner>(e, *input_, folder_, std::nullopt);
    // Until the scene is there and its buttons have popped in or its loading panel is gone.
    for (int i = 0; i < 240 && !Ready(scene); ++i) runner_->Frame();
    runner_->RunFor(1.0);
  }

  ~MiniGameRig() {
    runner_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::function<void(const std::string&)> fail = [](const std::string&) {};

  // Runs script lines; a line that does not parse or names a missing object is a failure.
  void Script(const std::string& text) {
    ScriptParseResult parsed = ParseScript(text);
    if (!parsed.ok()) return fail(parsed.error);
    RunOutcome outcome = runner_->Run(parsed.commands);
    if (outcome.status != 0) fail(outcome.message);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Frame();
  }
  void Seconds(double s) { runner_->RunFor(s); }
  // A finger of its own (id 1, 2...) for the next frame.
  void Finger(std::function<void(Input&)> action) { input_->Queue(std::move(action)); }

  // The centre of an object on the screen.
  Vector2 Centre(const std::string& name) const {
    GameObject* o = engine_->Find(name);
    Rect r;
    if (!o || !GetScreenRect(*o, r)) {
      fail("no " + name + " on the screen");
      return {};
    }
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Where a script presses to reach that object: "X Y".
  std::string At(const std::string& name) const {
    Vector2 c = Centre(name);
    return std::to_string(c.x) + " " + std::to_string(c.y);
  }

  // What the trace holds so far.
  std::vector<nlohmann::json> Trace() const { return ReadTrace(options_.tracePath); }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& l : EventsOf(Trace(), "sound")) out.push_back(l.value("clip", ""));
    return out;
  }
  int CountLog(const std::string& text) const {
    int n = 0;
    for (const auto& l : EventsOf(Trace(), "log")) n += l.value("text", "") == text;
    return n;
  }
  int CountSound(const std::string& clip) const {
    int n = 0;
    for (const std::string& s : Sounds()) n += s == clip;
    return n;
  }

  // The frame of the first trace line matching, or -1.
  int FrameOf(const std::string& event, const std::string& key, const std::string& value) const {
    for (const auto& l : EventsOf(Trace(), event))
      if (l.value(key, "") == value) return l.value("frame", -1);
    return -1;
  }
  int Score() const { return engine_->prefs.GetInt("Score"); }
  bool FinalPanelOpen() const {
    CoinsManager* wallet = CoinsManager::instance.get();
    return wallet && wallet->FinalPanel && wallet->FinalPanel->transform().localScale.x > 0;
  }

  Engine& engine() const { return *engine_; }

 private:
  bool Ready(const std::string& scene) const {
    if (scene == "Shadow") return MatchShadowManager::instance.get() != nullptr;
    return CBManager::instance.get() != nullptr;
  }

  static inline int counter_ = 0;
  std::string folder_;
  LaunchOptions options_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace cb::test
