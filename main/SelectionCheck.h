// The picture asked for on the command line (--category, --picture, --glow) must be one the
// catalogue has: anything else is a bad argument, named with the choices there are, rather than
// a blank page.
#pragma once

#include <string>

#include "engine/platform/LaunchOptions.h"

// Empty when the selection is fine (or the catalogue cannot be read, which the app itself
// reports); otherwise the message for the user.
std::string CheckSelection(const cb::LaunchOptions& options);
