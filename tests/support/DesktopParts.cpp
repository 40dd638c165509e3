// Every test runs on the desktop's parts (SQLite, curl, libspng, FreeType, OpenSSL), as the app
// does on this machine; set before any test builds an engine.
#include "engine/backends/desktop/DesktopParts.h"

namespace {

const bool kDesktopParts = (cb::UseDesktopParts(), true);

}  // namespace
