// The wallet as the start-up overlay builds it, in an engine whose preference store the test
// fills first: a "Start" scene builds the overlay (with the wallet) and "Other" builds it again
// (a second wallet that must give way). Sounds are written down; the activity hooks a test sets
// are cleared when the rig goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/coins/CoinsManager.h"
#include "app/shell/ActiveActivity.h"
#include "app/shell/AppContent.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "layouts/Scenes.h"
#include "tests/core/TestEngine.h"
#include "tests/shell/OverlayEngine.h"

namespace cb::test {

struct WalletRig {
  // `seed` runs on the store before the wallet starts; the store is in memory unless `prefsPath`
  // names a file.
  explicit WalletRig(const std::function<void(PreferenceStore&)>& seed = nullptr, ScreenInfo screen = {},
                     const std::string& prefsPath = ":memory:") {
    EngineOptions options = QuietEngineOptions(1);
    options.prefsPath = prefsPath;
    engine = std::make_unique<Engine>(std::move(options));
    PlatformParts parts;
    parts.sound = std::make_unique<FakeSoundOutput>(sound);
    engine->AddService<Platform>(std::move(parts), screen);
    engine->AddService<Input>();
    engine->AddService<AppContent>(std::string(CRAYONBOX_SOURCE_DIR) + "/content", AppSettings{});
    auto overlayScene = [](const std::string& name) {
      return SceneEntry{name, [name](Engine& e) {
                          layout::BuildOverlay(e);
                          e.CreateObject(name);
                        }};
    };
    engine->scenes.SetBuildList({overlayScene("Start"), overlayScene("Other"),
                                 {"Coloting By Numbers", [](Engine& e) { e.CreateObject("Numbers"); }},
                                 {"Shadow", [](Engine& e) { e.CreateObject("ShadowGame"); }}});
    if (seed) seed(engine->prefs);
    engine->scenes.LoadScene("Start");
    engine->RunFrame();
    engine->RunFrame();
  }
  ~WalletRig() {
    for (int i = 0; i < static_cast<int>(Activity::Count); ++i) activity::Set(static_cast<Activity>(i), nullptr);
  }

  CoinsManager& wallet() const { return *CoinsManager::instance; }
  // What the last clip played was, "" when none.
  std::string LastSound() const { return sound.played.empty() ? "" : sound.played.back(); }
  int StoredScore() const { return engine->prefs.GetInt("Score", -12345); }
  static float ScaleOf(const GameObject* o) { return o->transform().localScale.x; }

  SoundLog sound;
  std::unique_ptr<Engine> engine;
};

}  // namespace cb::test
