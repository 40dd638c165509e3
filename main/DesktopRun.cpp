// The desktop's runs: an SDL window, or headless on request, from start to exit status.
#include "engine/backends/desktop/DesktopParts.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "main/AppRunner.h"

namespace cb {

namespace {
// In preference order; the headless one only on request.
constexpr BackendEntry kDesktopBackends[] = {
    {"sdl", &UseDesktopParts, &AddSdlBackend},
    {"headless", &UseDesktopParts, &AddHeadlessBackend},
};
}  // namespace

int RunCrayonbox(int argc, char** argv, const AppDefinition& app) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunCrayonbox(args, app);
}

int RunCrayonbox(const std::vector<std::string>& args, const AppDefinition& app) {
  AppRun run(args, app, kDesktopBackends);
  while (run.Step()) {
  }
  return run.Finish();
}

}  // namespace cb
