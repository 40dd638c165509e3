// The program: parses the command line, picks the backend (main/BackendChoice.h), makes the
// engine with its services in frame order, lets the app set itself up, runs the frame loop
// (scripted or free) and returns the exit status: 0 done, 1 no display, 2 bad arguments or
// script, 3 a failed expectation or a missing object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/backends/Backend.h"
#include "engine/core/Engine.h"
#include "engine/platform/LaunchOptions.h"

namespace cb {

class FrameRecorder;
class ScriptRunner;
class ScriptedInput;
struct ScriptCommand;

struct AppDefinition {
  std::vector<SceneEntry> buildList;
  // Sets up the app's services and loads the first scene; null loads build index 0.
  std::function<void(Engine&)> start;
  // Checks the options against the app's own data before anything runs: a message for the user
  // (the run ends with status 2), or empty when they are fine.
  std::function<std::string(const LaunchOptions&)> checkOptions;
};

// One run of the program, from its arguments to its exit status, a frame at a time: a desktop
// program loops over Step(), the browser calls it from its own frame loop.
class AppRun {
 public:
  // `backends` in the order they are tried (main/BackendChoice.h).
  AppRun(const std::vector<std::string>& args, const AppDefinition& app, std::span<const BackendEntry> backends);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // One frame of the run (of the script while there is one); false once the run is over.
  bool Step();
  // Ends the run: what the app holds is kept before the process goes. The exit status.
  int Finish();
  // Null when the run ended before the engine was made (bad arguments).
  Engine* engine() const { return engine_.get(); }
  const LaunchOptions& options() const { return options_; }

 private:
  bool End(int status, const std::string& message = {});
  void Start(const std::vector<std::string>& args, const AppDefinition& app, std::span<const BackendEntry> backends);

  LaunchOptions options_;
  std::unique_ptr<FrameRecorder> recorder_;  // --frame-times; outlives the runner that uses it
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptRunner> runner_;
  bool scripted_ = false;
  bool over_ = false;
  bool finished_ = false;
  int status_ = 0;
};

// The desktop's runs: the SDL window, or headless on request.
std::span<const BackendEntry> DesktopBackends();
int RunCrayonbox(int argc, char** argv, const AppDefinition& app);
// The same with the arguments after the program name (tests call this one).
int RunCrayonbox(const std::vector<std::string>& args, const AppDefinition& app);

// The services that follow the backend, in frame order: scripted input on top of the backend's
// events, the input state, the event system, the renderer (presenting through the backend), the
// platform and the options. The tests' app rig sets its engine up with the same call.
ScriptedInput& AddRunServices(Engine& engine, Backend& backend, const LaunchOptions& options);

}  // namespace cb
