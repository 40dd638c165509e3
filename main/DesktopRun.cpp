// The desktop's runs: an SDL window, or headless on request, from start to exit status.
#include "engine/backends/desktop/DesktopParts.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "main/AppRunner.h"

namespace cb {

namespace {
// In the order they are tried; the headless one only when a run names it.
constexpr BackendEntry kDesktopBackends[] = {
    {"sdl", &UseDesktopParts, &AddSdlBackend},
    {"headless", &UseDesktopParts, &AddHeadlessBackend, BackendUse::WhenNamed},
};
}  // namespace

std::span<const BackendEntry> DesktopBackends() { return kDesktopBackends; }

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
