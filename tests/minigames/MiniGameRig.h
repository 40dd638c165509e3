// A mini-game scene of the real app in this process, started as the runner starts the app,
// straight into the scene. Tests drive it with script lines and raw fingers, and read the trace
// back; benchmarks use it too, so a failure goes to `fail` (tests point it at their failure report).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/coins/CoinsManager.h"
#include "app/minigames/CBManager.h"
#include "app/minigames/MatchShadowManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "tests/platform/TraceLines.h"
#include "tests/support/AppRig.h"

namespace cb::test {

class MiniGameRig : public AppRig {
 public:
  // A small screen keeps the sanitizer build quick; the layouts are laid out for any size.
  // `memoryPrefs`: the preference store in memory, for timing what the game does rather than the disk.
  // `safe`: the safe area in screen pixels (empty: the whole screen).
  MiniGameRig(const std::string& scene, int width = 540, int height = 960, bool memoryPrefs = false, Rect safe = {})
      : AppRig(Options(scene, width, height, memoryPrefs, safe)) {
    // Until the scene is there and its buttons have popped in or its loading panel is gone.
    for (int i = 0; i < 240 && !Ready(scene); ++i) Frame();
    runner().RunFor(1.0);
  }

  std::function<void(const std::string&)> fail = [](const std::string&) {};

  // Runs script lines; a line that does not parse or names a missing object is a failure.
  void Script(const std::string& text) {
    RunOutcome outcome = Run(text);
    if (outcome.status != 0) fail(outcome.message);
  }
  void Seconds(double s) { runner().RunFor(s); }
  // A finger of its own (id 1, 2...) for the next frame.
  void Finger(std::function<void(Input&)> action) { input().Queue(std::move(action)); }

  // The centre of an object on the screen.
  Vector2 Centre(const std::string& name) const {
    GameObject* o = engine().Find(name);
    Rect r;
    if (!o || !GetScreenRect(*o, r)) {
      fail("no " + name + " on the screen");
      return {};
    }
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A screen point as script lines take it: "X Y".
  static std::string Xy(Vector2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  // Where a script presses to reach that object.
  std::string At(const std::string& name) const { return Xy(Centre(name)); }

  // What the trace holds so far.
  std::vector<nlohmann::json> Trace() const { return ReadTrace(tracePath()); }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& l : EventsOf(Trace(), "sound")) out.push_back(l.value("clip", ""));
    return out;
  }
  int CountLog(const std::string& text) const {
    int n = 0;
    for (const auto& l : EventsOf(Trace(), "log")) n += l.value("text", "") == text;
    return n;
  }
  int CountSound(const std::string& clip) const {
    int n = 0;
    for (const std::string& s : Sounds()) n += s == clip;
    return n;
  }

  // The frame of the first trace line matching, or -1.
  int FrameOf(const std::string& event, const std::string& key, const std::string& value) const {
    for (const auto& l : EventsOf(Trace(), event))
      if (l.value(key, "") == value) return l.value("frame", -1);
    return -1;
  }
  int Score() const { return engine().prefs.GetInt("Score"); }
  bool FinalPanelOpen() const {
    CoinsManager* wallet = CoinsManager::instance.get();
    return wallet && wallet->FinalPanel && wallet->FinalPanel->transform().localScale.x > 0;
  }

 private:
  bool Ready(const std::string& scene) const {
    if (scene == "Shadow") return MatchShadowManager::instance.get() != nullptr;
    return CBManager::instance.get() != nullptr;
  }
  static AppRigOptions Options(const std::string& scene, int width, int height, bool memoryPrefs, Rect safe) {
    AppRigOptions o;
    o.folderPrefix = "crayonbox-minigame";
    o.trace = true;
    o.launch.scene = scene;
    o.launch.screenWidth = width;
    o.launch.screenHeight = height;
    if (safe.width > 0)
      o.launch.safeArea = RectInt{static_cast<int>(safe.x), static_cast<int>(safe.y), static_cast<int>(safe.width),
                                  static_cast<int>(safe.height)};
    o.randomSeed = 11;
    o.memoryPrefs = memoryPrefs;
    return o;
  }
};

}  // namespace cb::test
