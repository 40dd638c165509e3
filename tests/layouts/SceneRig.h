// Any scene of the build list in this process, started as the runner starts the app and run until
// it is active with the loading panel gone. Controls are tapped by name through the script runner,
// as a script would.
#pragma once

#include <string>

#include "tests/support/AppRig.h"

namespace cb::test {

class SceneRig : public AppRig {
 public:
  // `scene` empty: the start-up scene, as the app starts.
  explicit SceneRig(const std::string& scene) : AppRig(Options(scene)) {}

  // Runs script lines ("tap Clear", "down 10 10"); the runner's message when one fails.
  std::string Script(const std::string& text) {
    RunOutcome outcome = Run(text);
    return outcome.status == 0 ? "" : outcome.message;
  }

 private:
  static AppRigOptions Options(const std::string& scene) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-scene";
    // A small screen: every frame is drawn, under the sanitizers.
    o.launch.screenWidth = 540;
    o.launch.screenHeight = 960;
    o.launch.scene = scene;
    o.launch.category = 0;
    o.launch.picture = 5;
    return o;
  }
};

}  // namespace cb::test
