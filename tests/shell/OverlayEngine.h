// An engine with the app's persistent overlay and sound manager as the layouts build them, the
// packaged content, and a sound output that writes down what it was asked to play. The build
// list is a few trivial scenes: "Start" (which builds the overlay), "First" and "Second"; each
// counts how often it was built.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/AppContent.h"
#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "layouts/Scenes.h"
#include "tests/core/TestEngine.h"

namespace cb::test {

// One channel, like the device's: a play replaces whatever was playing.
struct SoundLog {
  std::vector<std::string> played;  // every clip started, in order
  SoundClipPtr playing;             // what is heard now
  std::string Heard() const { return playing ? playing->name : ""; }
};

class FakeSoundOutput final : public SoundOutput {
 public:
  explicit FakeSoundOutput(SoundLog& log) : log_(log) {}
  SoundClipPtr LoadClip(const std::string& path) override {
    if (!files::Exists(path)) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->name = files::FileNameWithoutExtension(path);
    return clip;
  }
  void Stop() override { log_.playing.reset(); }
  void SetClip(SoundClipPtr clip) override { clip_ = std::move(clip); }
  const SoundClipPtr& clip() const override { return clip_; }
  void PlayOnce() override {
    if (!clip_) return;
    log_.played.push_back(clip_->name);
    log_.playing = clip_;
  }

 private:
  SoundLog& log_;
  SoundClipPtr clip_;
};

struct OverlayEngine {
  explicit OverlayEngine(PlatformParts parts = {}) {
    engine = MakeEngine();
    parts.sound = std::make_unique<FakeSoundOutput>(sound);
    engine->AddService<Platform>(std::move(parts));
    engine->AddService<AppContent>(std::string(CRAYONBOX_SOURCE_DIR) + "/content", AppSettings{});
    auto scene = [this](const std::string& name, bool overlay) {
      return SceneEntry{name, [this, name, overlay](Engine& e) {
                          ++builds[name];
                          if (overlay) layout::BuildOverlay(e);
                          e.CreateObject(name);
                        }};
    };
    engine->scenes.SetBuildList({scene("Start", true), scene("First", false), scene("Second", false)});
    engine->scenes.LoadScene("Start");
    // The scene arrives at the end of the first frame; its objects start in the second.
    engine->RunFrame();
    engine->RunFrame();
  }

  SoundLog sound;
  std::map<std::string, int> builds;
  std::unique_ptr<Engine> engine;
};

}  // namespace cb::test
