// The runner behind main(): engine set-up in frame order, the frames of a run, exit status.
#include "main/AppRunner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/backends/Backend.h"
#include "engine/backends/headless/FrameRecorder.h"
#include "engine/backends/headless/Script.h"
#include "engine/backends/headless/ScriptRunner.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/core/Executable.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/LatePictures.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "main/BackendChoice.h"
#include "main/CommandLine.h"
#include "main/QuitSignals.h"

namespace cb {

namespace {

// A script's own failure status does not come from these constants: it arrives in RunOutcome and
// is passed on unchanged.
constexpr int kDone = 0;
constexpr int kNoDisplay = 1;
constexpr int kBadArguments = 2;
// A headless run with neither a script nor --seconds would never end on its own.
constexpr double kDefaultHeadlessSeconds = 10;

// Hands the status back so that a caller can report and leave in one `return`.
int Complain(int status, const std::string& message) {
  std::fprintf(stderr, "crayonbox: %s\n", message.c_str());
  return status;
}

// The content beside the executable (a build folder), else where an install puts it
// (prefix/bin/crayonbox with prefix/share/crayonbox).
std::string ContentBesideExecutable() {
  std::string folder = files::ExecutableFolder();
  if (folder.empty()) return "content";
  const std::filesystem::path beside = std::filesystem::path(folder) / "content";
  const std::filesystem::path installed = std::filesystem::path(folder).parent_path() / "share" / "crayonbox";
  if (!files::Exists((beside / "ImageManager.json").string()) && files::Exists((installed / "ImageManager.json").string()))
    return installed.string();
  return beside.string();
}

}  // namespace

ScriptedInput& AddRunServices(Engine& engine, Backend& backend, const LaunchOptions& options) {
  ScriptedInput& scripted = engine.AddService<ScriptedInput>(engine);
  engine.AddService<Input>();
  engine.AddService<EventSystem>(engine);
  engine.AddService<LatePictures>(engine.clock().IsFixed());
  Renderer& renderer = engine.AddService<Renderer>(engine);
  renderer.SetScreenSize(options.screenWidth, options.screenHeight);
  renderer.present = [&backend](const RenderTexture& frame) { backend.Present(frame); };
  ScreenInfo screen{options.screenWidth, options.screenHeight, options.SafeAreaOrScreen(), options.mobile};
  engine.AddService<Platform>(backend.MakePlatformParts(), screen);
  engine.AddService<LaunchOptions>(options);
  return scripted;
}

AppRun::AppRun(const std::vector<std::string>& args, const AppDefinition& app, std::span<const BackendEntry> backends) {
  Start(args, app, backends);
}

AppRun::~AppRun() { Finish(); }

bool AppRun::End(int status, const std::string& message) {
  if (!message.empty()) Complain(status, message);
  status_ = status;
  over_ = true;
  return false;
}

void AppRun::Start(const std::vector<std::string>& args, const AppDefinition& app,
                   std::span<const BackendEntry> backends) {
  CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.ok()) {
    End(kBadArguments, parsed.error + " (see --help)");
    return;
  }
  if (parsed.help) {
    std::fputs(CommandLineUsage(), stdout);
    End(kDone);
    return;
  }
  options_ = parsed.options;
  LaunchOptions& options = options_;
  // The backend's row says what the program runs on; it is set before the first engine.
  const BackendEntry* entry = &ChooseBackend(backends, options);
  entry->useParts();
  if (options.contentDir.empty()) options.contentDir = ContentBesideExecutable();
  if (!options.scene.empty() && !app.buildList.empty()) {
    std::string names;
    bool known = false;
    for (const SceneEntry& entry : app.buildList) {
      known |= entry.name == options.scene;
      names += (names.empty() ? "\"" : ", \"") + entry.name + "\"";
    }
    if (!known) {
      End(kBadArguments, "unknown scene \"" + options.scene + "\"; the scenes are " + names);
      return;
    }
  }
  if (app.checkOptions)
    if (std::string why = app.checkOptions(options); !why.empty()) {
      End(kBadArguments, why);
      return;
    }

  // The whole script is read and parsed before anything runs.
  std::optional<ScriptParseResult> script;
  if (!options.scriptPath.empty()) {
    std::optional<std::string> text = files::ReadText(options.scriptPath);
    if (!text) {
      End(kBadArguments, "cannot read the script " + options.scriptPath);
      return;
    }
    script = ParseScript(*text);
    if (!script->ok()) {
      End(kBadArguments, options.scriptPath + " " + script->error);
      return;
    }
  }

  EngineOptions engineOptions;
  engineOptions.folders = AppFolders::Resolve(options.dataDir);
  engineOptions.tracePath = options.tracePath;
  engineOptions.randomSeed = options.seed;
  if (options.headless)
    engineOptions.clock = std::make_unique<FixedClock>();
  else
    engineOptions.clock = std::make_unique<RealClock>();
  // The engine sets aside a link in the place of either folder before it opens the preference
  // store in one of them.
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  Engine& engine = *engine_;
  for (const std::string& folder : {engine.folders.temporaryCache, engine.folders.persistent})
    if (!files::CreateFolders(folder)) {
      if (!options.dataDir.empty()) {
        End(kBadArguments, "cannot create the folder " + folder);
        return;
      }
      std::fprintf(stderr, "crayonbox: cannot create the folder %s\n", folder.c_str());
    }
  if (options.clock) engine.wallClock.SetFixed(*options.clock);
  if (!options.tracePath.empty() && !engine.trace.IsOpen()) {
    End(kBadArguments, "cannot write the trace " + options.tracePath);
    return;
  }
  if (!options.frameTimesPath.empty()) {
    recorder_ = std::make_unique<FrameRecorder>();
    if (!recorder_->Open(options.frameTimesPath)) {
      End(kBadArguments, "cannot write the frame times " + options.frameTimesPath);
      return;
    }
  }

  // Installed before the window opens, so that SDL leaves these two signals to us.
  engine.AddService<QuitSignals>(engine);
  Backend& backend = entry->add(engine, options);
  std::string error;
  if (!backend.Open(error)) {
    End(kNoDisplay, error);
    return;
  }

  ScriptedInput& scripted = AddRunServices(engine, backend, options);

  engine.scenes.SetBuildList(app.buildList);
  if (app.start)
    app.start(engine);
  else
    engine.scenes.LoadScene(0);

  std::optional<double> endTime = options.seconds;
  if (!endTime && options.headless && !script) endTime = kDefaultHeadlessSeconds;
  runner_ = std::make_unique<ScriptRunner>(engine, scripted, options.captureDir, endTime);
  if (recorder_) runner_->SetRecorder(recorder_.get());
  if (script) {
    runner_->Begin(std::move(script->commands));
    scripted_ = true;
  }
}

bool AppRun::Step() {
  if (over_) return false;
  if (scripted_) {
    if (runner_->Advance()) return true;
    scripted_ = false;
    const RunOutcome& outcome = runner_->outcome();
    if (outcome.status != kDone) {
      // What the app holds is kept before the message goes out.
      Finish();
      return End(outcome.status, outcome.message);
    }
    // A headless run ends with its script; a window stays open until it is closed.
    if (options_.headless) return End(kDone);
  }
  if (runner_->Frame()) return true;
  return End(kDone);
}

int AppRun::Finish() {
  // However the run ends, what the app holds is kept before the process goes.
  if (engine_ && !finished_) engine_->Quit();
  finished_ = true;
  over_ = true;
  return status_;
}

}  // namespace cb
