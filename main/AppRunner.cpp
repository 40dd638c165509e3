// The runner behind main(): backend table, engine set-up in frame order, the loop, exit status.
#include "main/AppRunner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/backends/Backend.h"
#include "engine/backends/headless/Script.h"
#include "engine/backends/headless/ScriptRunner.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/core/Executable.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "main/BackendTable.h"
#include "main/CommandLine.h"
#include "main/QuitSignals.h"

namespace cb {

namespace {

constexpr int kDone = 0;
constexpr int kNoDisplay = 1;
constexpr int kBadArguments = 2;
// A headless run with neither a script nor --seconds would never end on its own.
constexpr double kDefaultHeadlessSeconds = 10;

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
  Renderer& renderer = engine.AddService<Renderer>(engine);
  renderer.SetScreenSize(options.screenWidth, options.screenHeight);
  renderer.present = [&backend](const RenderTexture& frame) { backend.Present(frame); };
  ScreenInfo screen{options.screenWidth, options.screenHeight, options.SafeAreaOrScreen(), options.mobile};
  engine.AddService<Platform>(backend.MakePlatformParts(), screen);
  engine.AddService<LaunchOptions>(options);
  return scripted;
}

int RunCrayonbox(int argc, char** argv, const AppDefinition& app) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunCrayonbox(args, app);
}

int RunCrayonbox(const std::vector<std::string>& args, const AppDefinition& app) {
  CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.ok()) return Complain(kBadArguments, parsed.error + " (see --help)");
  if (parsed.help) {
    std::fputs(CommandLineUsage(), stdout);
    return kDone;
  }
  LaunchOptions options = parsed.options;
  // The backend's parts are the program's from here on, before anything reads a file.
  const BackendEntry& entry = ChooseBackend(options);
  entry.useParts();
  if (options.contentDir.empty()) options.contentDir = ContentBesideExecutable();
  if (!options.scene.empty() && !app.buildList.empty()) {
    std::string names;
    bool known = false;
    for (const SceneEntry& entry : app.buildList) {
      known |= entry.name == options.scene;
      names += (names.empty() ? "\"" : ", \"") + entry.name + "\"";
    }
    if (!known) return Complain(kBadArguments, "unknown scene \"" + options.scene + "\"; the scenes are " + names);
  }
  if (app.checkOptions)
    if (std::string why = app.checkOptions(options); !why.empty()) return Complain(kBadArguments, why);

  // The whole script is read and parsed before anything runs.
  std::optional<ScriptParseResult> script;
  if (!options.scriptPath.empty()) {
    std::optional<std::string> text = files::ReadText(options.scriptPath);
    if (!text) return Complain(kBadArguments, "cannot read the script " + options.scriptPath);
    script = ParseScript(*text);
    if (!script->ok()) return Complain(kBadArguments, options.scriptPath + " " + script->error);
  }

  EngineOptions engineOptions;
  engineOptions.folders = AppFolders::Resolve(options.dataDir);
  for (const std::string& folder : {engineOptions.folders.temporaryCache, engineOptions.folders.persistent})
    if (!files::CreateFolders(folder)) {
      if (!options.dataDir.empty()) return Complain(kBadArguments, "cannot create the folder " + folder);
      std::fprintf(stderr, "crayonbox: cannot create the folder %s\n", folder.c_str());
    }
  engineOptions.tracePath = options.tracePath;
  if (options.headless)
    engineOptions.clock = std::make_unique<FixedClock>();
  else
    engineOptions.clock = std::make_unique<RealClock>();
  Engine engine(std::move(engineOptions));
  if (options.clock) engine.wallClock.SetFixed(*options.clock);
  if (!options.tracePath.empty() && !engine.trace.IsOpen())
    return Complain(kBadArguments, "cannot write the trace " + options.tracePath);

  // Installed before the window opens, so that SDL leaves these two signals to us.
  engine.AddService<QuitSignals>(engine);
  Backend& backend = entry.add(engine, options);
  std::string error;
  if (!backend.Open(error)) return Complain(kNoDisplay, error);

  ScriptedInput& scripted = AddRunServices(engine, backend, options);

  engine.scenes.SetBuildList(app.buildList);
  if (app.start)
    app.start(engine);
  else
    engine.scenes.LoadScene(0);

  std::optional<double> endTime = options.seconds;
  if (!endTime && options.headless && !script) endTime = kDefaultHeadlessSeconds;
  ScriptRunner runner(engine, scripted, options.captureDir, endTime);
  if (script) {
    RunOutcome outcome = runner.Run(script->commands);
    if (outcome.status != kDone) {
      engine.Quit();
      return Complain(outcome.status, outcome.message);
    }
  }
  // Free running: a window until it is closed or the time is up; headless until the time is up.
  if (!script || !options.headless)
    while (runner.Frame()) {
    }
  // However the run ends, what the app holds is kept before the process goes.
  engine.Quit();
  return kDone;
}

}  // namespace cb
