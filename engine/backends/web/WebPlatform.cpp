// Links, share sheet and sound: each traced as the desktop's, then handed to the page.
#include "engine/backends/web/WebPlatform.h"

#include "engine/backends/web/WebBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/platform/PlatformTrace.h"

namespace cb {

namespace {

class WebLinks final : public LinkOpener {
 public:
  explicit WebLinks(Engine& engine) : engine_(engine) {}
  // The app opens links only after the grown-ups' gate; the page opens them in a new tab, so the
  // child's picture stays where it was.
  void Open(const std::string& url) override {
    platform_trace::Link(engine_.trace, url);
    web::OpenLinkInNewTab(url);
  }

 private:
  Engine& engine_;
};

class WebShareSheet final : public ShareSheet {
 public:
  explicit WebShareSheet(Engine& engine) : engine_(engine) {}
  bool Share(const std::string& path, const std::string& title) override {
    platform_trace::Share(engine_.trace, path, title);
    std::optional<std::vector<uint8_t>> bytes = files::ReadBytes(path);
    if (!bytes) {
      engine_.log.Info("Could not share the file: cannot read " + path);
      return false;
    }
    web::OfferShare(files::FileNameWithoutExtension(path) + ".png", title, *bytes);
    return true;
  }

 private:
  Engine& engine_;
};

class WebClip final : public SoundClip {
 public:
  int handle = 0;
};

class WebSound final : public SoundOutput {
 public:
  explicit WebSound(Engine& engine) : engine_(engine) {}
  ~WebSound() override { web::StopSound(); }

  SoundClipPtr LoadClip(const std::string& path) override {
    std::string url = web::ContentUrl(path);
    if (url.empty() || !files::Exists(path)) {
      engine_.log.Info("Could not load the sound " + path);
      return nullptr;
    }
    auto clip = std::make_shared<WebClip>();
    clip->name = files::FileNameWithoutExtension(path);
    clip->handle = ++handles_;
    web::LoadClip(clip->handle, url);
    return clip;
  }
  void Stop() override { web::StopSound(); }
  void SetClip(SoundClipPtr clip) override { clip_ = std::move(clip); }
  const SoundClipPtr& clip() const override { return clip_; }
  void PlayOnce() override {
    if (!clip_) return;
    platform_trace::Sound(engine_.trace, clip_->name, clip_->id);
    // A clip from elsewhere (the silent stand-in) has no sound; it is kept for its name.
    if (auto* web = dynamic_cast<WebClip*>(clip_.get())) web::PlayClip(web->handle);
  }

 private:
  Engine& engine_;
  SoundClipPtr clip_;
  int handles_ = 0;
};

}  // namespace

std::unique_ptr<LinkOpener> MakeWebLinks(Engine& engine) { return std::make_unique<WebLinks>(engine); }
std::unique_ptr<ShareSheet> MakeWebShareSheet(Engine& engine) { return std::make_unique<WebShareSheet>(engine); }
std::unique_ptr<SoundOutput> MakeWebSound(Engine& engine) { return std::make_unique<WebSound>(engine); }

}  // namespace cb
