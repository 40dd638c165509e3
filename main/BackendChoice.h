// How a run picks its backend from its program's table (main/DesktopRun.cpp: sdl, then headless;
// main/web/WebMain.cpp: web), whose rows are in the order they are tried: the row of the name the
// options ask for (--headless asks for "headless"), else the first row that needs no name. There
// is no fallback past that choice: a backend that cannot open (no display) ends the run with
// status 1 and its reason, and the headless backend, which shows nothing, is never taken in a
// window's place.
#pragma once

#include <span>
#include <string_view>

#include "engine/backends/Backend.h"

namespace cb {

class LaunchOptions;

// The row of that name, or null.
const BackendEntry* FindBackend(std::span<const BackendEntry> backends, std::string_view name);
// The name the options ask for, or "" when they ask for none.
std::string_view RequestedBackend(const LaunchOptions& options);
// The requested row when the table has it, else the first that needs no name (else the first).
const BackendEntry& ChooseBackend(std::span<const BackendEntry> backends, const LaunchOptions& options);

}  // namespace cb
