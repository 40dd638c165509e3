// What every backend is: an engine service that turns the machine's events into input state in
// frame step 1, opens what it needs (a window, a sound device), shows finished frames, and makes
// the parts of the platform service. main/ keeps the table of backends and picks one by name.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace cb {

class LaunchOptions;
class RenderTexture;

class Backend : public EngineService {
 public:
  // Opens the window and the sound device; false with a one-line reason when it cannot.
  virtual bool Open(std::string& error) = 0;
  virtual PlatformParts MakePlatformParts() = 0;
  // The renderer's finished frame (row 0 at the bottom).
  virtual void Present(const RenderTexture& frame) = 0;
};

// Whether a run may take the backend without naming it (a window), or only when it asks for it by
// name (headless frames, which show nothing).
enum class BackendUse { Default, WhenNamed };

// One row of a program's table of backends (main/BackendChoice.h): a name, the program's parts the
// backend runs on (set before the engine is made: engine/core/CoreParts.h,
// engine/render/RenderParts.h), a function that adds the backend to an engine, and whether a run
// may take it unnamed.
struct BackendEntry {
  const char* name;
  void (*useParts)();
  Backend& (*add)(Engine& engine, const LaunchOptions& options);
  BackendUse use = BackendUse::Default;
};

}  // namespace cb
