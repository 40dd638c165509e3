// The program: parses the command line, picks the backend (main/BackendTable.h), makes the
// engine with its services in frame order, lets the app set itself up, runs the frame loop
// (scripted or free) and returns the exit status: 0 done, 1 no display, 2 bad arguments or
// script, 3 a failed expectation or a missing object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/LaunchOptions.h"

namespace cb {

class Backend;
class ScriptedInput;

struct AppDefinition {
  std::vector<SceneEntry> buildList;
  // Sets up the app's services and loads the first scene; null loads build index 0.
  std::function<void(Engine&)> start;
  // Checks the options against the app's own data before anything runs: a message for the user
  // (the run ends with status 2), or empty when they are fine.
  std::function<std::string(const LaunchOptions&)> checkOptions;
};

int RunCrayonbox(int argc, char** argv, const AppDefinition& app);
// The same with the arguments after the program name (tests call this one).
int RunCrayonbox(const std::vector<std::string>& args, const AppDefinition& app);

// The services that follow the backend, in frame order: scripted input on top of the backend's
// events, the input state, the event system, the renderer (presenting through the backend), the
// platform and the options. The tests' app rig sets its engine up with the same call.
ScriptedInput& AddRunServices(Engine& engine, Backend& backend, const LaunchOptions& options);

}  // namespace cb
