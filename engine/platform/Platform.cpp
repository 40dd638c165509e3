// The platform service: holds the backend's parts, fills the missing ones with silent stand-ins,
// and runs the work that platform facilities post back to the main thread.
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace cb {

namespace {

class SilentSound final : public SoundOutput {
 public:
  SoundClipPtr LoadClip(const std::string& path) override {
    auto clip = std::make_shared<SoundClip>();
    clip->name = files::FileNameWithoutExtension(path);
    return clip;
  }
  void Stop() override {}
  void SetClip(SoundClipPtr clip) override { clip_ = std::move(clip); }
  const SoundClipPtr& clip() const override { return clip_; }
  void PlayOnce() override {}

 private:
  SoundClipPtr clip_;
};

class SilentLinks final : public LinkOpener {
 public:
  void Open(const std::string&) override {}
};

class SilentAnalytics final : public AnalyticsSink {
 public:
  void Log(const std::string&, const std::string&, const std::string&) override {}
};

class SilentGallery final : public GalleryWriter {
 public:
  bool Save(const TexturePtr&, const std::string&, const std::string&, Callback) override { return false; }
};

class SilentShareSheet final : public ShareSheet {
 public:
  bool Share(const std::string&, const std::string&) override { return true; }
};

class SilentNotifications final : public Notifications {
 public:
  void CancelAll() override {}
  void Schedule(double, const std::string&, const std::string&, Color, NotificationIcon) override {}
};

class SilentCapture final : public ScreenCapture {
 public:
  TexturePtr CaptureFrame() override { return nullptr; }
};

template <class T, class Silent>
void FillMissing(std::unique_ptr<T>& part) {
  if (!part) part = std::make_unique<Silent>();
}

}  // namespace

Platform::Platform(PlatformParts parts, ScreenInfo screen) : parts_(std::move(parts)), screen_(screen) {
  FillMissing<SoundOutput, SilentSound>(parts_.sound);
  FillMissing<LinkOpener, SilentLinks>(parts_.links);
  FillMissing<AnalyticsSink, SilentAnalytics>(parts_.analytics);
  FillMissing<GalleryWriter, SilentGallery>(parts_.gallery);
  FillMissing<ShareSheet, SilentShareSheet>(parts_.shareSheet);
  FillMissing<Notifications, SilentNotifications>(parts_.notifications);
  FillMissing<ScreenCapture, SilentCapture>(parts_.capture);
}

Platform::~Platform() = default;

void Platform::OnInput() {
  // Tasks posted while these run wait for the next frame, so a callback never runs in the
  // frame that asked for it.
  running_.swap(posted_);
  for (auto& task : running_) task();
  running_.clear();
}

Platform& GetPlatform(const Engine& engine) { return engine.Get<Platform>(); }

}  // namespace cb
