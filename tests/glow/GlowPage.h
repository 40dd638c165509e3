// The real glow scene in this process, started as the runner starts the app and opened on one glow
// picture. Tests drive it with script lines and look at the creator, its strokes and the trace.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/glow/LineCreator.h"
#include "app/shell/Globale.h"
#include "tests/platform/TraceLines.h"
#include "tests/support/AppRig.h"

namespace cb::test {

struct GlowPageOptions {
  int glow = 0;
  int width = 540, height = 960;
  std::optional<RectInt> safeArea;
  std::string contentDir;  // empty: the packaged content
  // Runs before the app starts, with the data folder: to break what it relies on.
  std::function<void(const std::string& dataDir)> prepare;
};

// The app's shared state is fresh before the page starts and after it is gone.
struct FreshGlobale {
  FreshGlobale() { Globale::Reset(); }
  ~FreshGlobale() { Globale::Reset(); }
};

class GlowPage : private FreshGlobale, public AppRig {
 public:
  static constexpr int kStartFrames = 240;

  explicit GlowPage(GlowPageOptions o = {}) : AppRig(Options(std::move(o))) {}

  // Until the scene has started (its swatches are there).
  bool Open() {
    return RunUntil([this] { return LineCreator::instance && engine().Find("Pen_30"); }) && (Frames(2), true);
  }

  LineCreator& creator() const { return *LineCreator::instance; }
  size_t strokes() const { return creator().gameObject().childCount(); }
  std::vector<nlohmann::json> Trace() const { return ReadTrace(tracePath()); }
  std::vector<nlohmann::json> Events(const std::string& kind) const { return EventsOf(Trace(), kind); }
  // A screen pixel, in the page's 1080 x 1920 reference units.
  int X(float reference) const { return static_cast<int>(reference * launch().screenWidth / 1080.0f); }
  int Y(float reference) const { return static_cast<int>(reference * launch().screenHeight / 1920.0f); }

 private:
  static AppRigOptions Options(GlowPageOptions g) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-glow";
    o.trace = true;
    o.launch.scene = "Glow";
    o.launch.glow = g.glow;
    o.launch.screenWidth = g.width;
    o.launch.screenHeight = g.height;
    o.launch.safeArea = g.safeArea;
    o.launch.contentDir = g.contentDir;
    if (g.prepare)
      o.prepare = [prepare = std::move(g.prepare)](const std::string& dataDir, const AppFolders&) { prepare(dataDir); };
    o.frameLimit = kStartFrames;
    return o;
  }
};

}  // namespace cb::test
