// A run's backend, by name, from its program's table.
#include "main/BackendChoice.h"

#include "engine/platform/LaunchOptions.h"

namespace cb {

// Turns the options into a name, the name into a row of the caller's table, and a failed match
// into a choice by the table's own order.
const BackendEntry* FindBackend(std::span<const BackendEntry> backends, std::string_view name) {
  for (const BackendEntry& entry : backends)
    if (name == entry.name) return &entry;
  return nullptr;
}

std::string_view RequestedBackend(const LaunchOptions& options) { return options.headless ? "headless" : ""; }

const BackendEntry& ChooseBackend(std::span<const BackendEntry> backends, const LaunchOptions& options) {
  if (const BackendEntry* named = FindBackend(backends, RequestedBackend(options))) return *named;
  for (const BackendEntry& entry : backends)
    if (entry.use == BackendUse::Default) return entry;
  // The table must hold at least one row: front() of an empty span is undefined.
  return backends.front();
}

}  // namespace cb
