// The table of backends: name, whether it runs only when named, the program's parts it runs on,
// and the function that adds it to an engine.
#include "main/BackendTable.h"

#include "engine/backends/desktop/DesktopParts.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/platform/LaunchOptions.h"

namespace cb {

namespace {

constexpr BackendEntry kBackends[] = {
    {"sdl", BackendUse::Default, &UseDesktopParts, &AddSdlBackend},
    {"headless", BackendUse::WhenNamed, &UseDesktopParts, &AddHeadlessBackend},
};

}  // namespace

std::span<const BackendEntry> Backends() { return kBackends; }

const BackendEntry* FindBackend(std::string_view name) {
  for (const BackendEntry& entry : kBackends)
    if (name == entry.name) return &entry;
  return nullptr;
}

std::string_view RequestedBackend(const LaunchOptions& options) { return options.headless ? "headless" : ""; }

const BackendEntry& ChooseBackend(const LaunchOptions& options) {
  if (const BackendEntry* named = FindBackend(RequestedBackend(options))) return *named;
  for (const BackendEntry& entry : kBackends)
    if (entry.use == BackendUse::Default) return entry;
  return kBackends[0];
}

}  // namespace cb
