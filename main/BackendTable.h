// The backends this program runs on, in the order they are tried, and how a run picks one: by the
// name its options ask for (--headless asks for "headless"), else the first of the table that is
// not kept for runs that name it. There is no fallback beyond that choice: a backend that cannot
// open (no display) ends the run with status 1 and its reason, and the headless backend, which
// shows nothing, is never taken in a window's place.
#pragma once

#include <span>
#include <string_view>

#include "engine/backends/Backend.h"

namespace cb {

class LaunchOptions;

std::span<const BackendEntry> Backends();
// The backend of that name, or null.
const BackendEntry* FindBackend(std::string_view name);
// The name the options ask for, or "" when they ask for none.
std::string_view RequestedBackend(const LaunchOptions& options);
// The requested backend, else the first that is not kept for runs that name it.
const BackendEntry& ChooseBackend(const LaunchOptions& options);

}  // namespace cb
