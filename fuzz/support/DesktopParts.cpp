// Every fuzz target runs on the desktop's parts (PNG, preferences, MD5), as the app does here.
#include "engine/backends/desktop/DesktopParts.h"

namespace {

const bool kDesktopParts = (cb::UseDesktopParts(), true);

}  // namespace
