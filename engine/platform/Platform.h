// The outside world as the app sees it: the screen and its safe area, whether this is a phone or
// a tablet, the product's name, and small interfaces for sound, links, analytics, the gallery,
// the share sheet, local notifications and screen capture. A backend (engine/backends/) supplies
// the implementations; the app reaches them all through GetPlatform(engine).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

namespace cb {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A sound loaded once and played many times. `id` is the app's own tag for the trace.
class SoundClip {
 public:
  virtual ~SoundClip() = default;
  std::string name;  // the file name without its extension
  int id = -1;
};
using SoundClipPtr = std::shared_ptr<SoundClip>;

// One audio source: a new sound cuts off the one before.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // WAV or Ogg; null (and a log line) when the file cannot be read.
  virtual SoundClipPtr LoadClip(const std::string& path) = 0;
  virtual void Stop() = 0;
  virtual void SetClip(SoundClipPtr clip) = 0;
  virtual const SoundClipPtr& clip() const = 0;
  // Plays the current clip once from the start; nothing without a clip.
  virtual void PlayOnce() = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // A named event with one string parameter.
  virtual void Log(const std::string& name, const std::string& param, const std::string& value) = 0;
};

class GalleryWriter {
 public:
  virtual ~GalleryWriter() = default;
  using Callback = std::function<void(bool success, const std::string& path)>;
  // Stores the texture as PNG in `album` under `name` + ".png" (a name already taken gets a
  // suffix; no picture is ever replaced) and calls back once, on a later frame, with the
  // outcome and the stored path. False (and no callback) when the texture's
  // pixels cannot be read, so the caller can retry with a readable copy.
  virtual bool Save(const TexturePtr& texture, const std::string& album, const std::string& name,
                    Callback onDone) = 0;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Offers one file to the apps that can take it, under a chooser title; false when the sheet
  // could not be opened at all (nothing on this machine takes files).
  virtual bool Share(const std::string& path, const std::string& title) = 0;
};

enum class NotificationIcon { Default, Star };

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Withdraws every notification this app scheduled that has not been shown yet.
  virtual void CancelAll() = 0;
  virtual void Schedule(double delaySeconds, const std::string& title, const std::string& text,
                        Color smallIconColor, NotificationIcon smallIcon) = 0;
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // A copy of the last finished frame; null before the first one.
  virtual TexturePtr CaptureFrame() = 0;
};

// What a backend hands to the platform service. Missing parts are filled with silent ones.
struct PlatformParts {
  std::unique_ptr<SoundOutput> sound;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<AnalyticsSink> analytics;
  std::unique_ptr<GalleryWriter> gallery;
  std::unique_ptr<ShareSheet> shareSheet;
  std::unique_ptr<Notifications> notifications;
  std::unique_ptr<ScreenCapture> capture;
};

struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0, 0, 1080, 1920};  // screen pixels, origin bottom-left
  bool isMobile = false;
};

class Platform final : public EngineService {
 public:
  explicit Platform(PlatformParts parts = {}, ScreenInfo screen = {});
  ~Platform() override;

  int screenWidth() const { return screen_.width; }
  int screenHeight() const { return screen_.height; }
  Rect safeArea() const { return screen_.safeArea; }
  bool isMobile() const { return screen_.isMobile; }

  // The app reads these from its settings and gives them to the platform.
  const std::string& productName() const { return productName_; }
  const std::string& packageIdentifier() const { return packageIdentifier_; }
  void SetProductName(std::string name) { productName_ = std::move(name); }
  void SetPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }

  SoundOutput& sound() { return *parts_.sound; }
  LinkOpener& links() { return *parts_.links; }
  AnalyticsSink& analytics() { return *parts_.analytics; }
  GalleryWriter& gallery() { return *parts_.gallery; }
  ShareSheet& shareSheet() { return *parts_.shareSheet; }
  Notifications& notifications() { return *parts_.notifications; }
  ScreenCapture& capture() { return *parts_.capture; }

  // Runs `task` in frame step 1 of the next frame: how platform work that finishes "later"
  // (a gallery save) reports back on the main thread.
  void Post(std::function<void()> task) { posted_.push_back(std::move(task)); }
  void OnInput() override;

 private:
  PlatformParts parts_;
  ScreenInfo screen_;
  std::string productName_;
  std::string packageIdentifier_;
  std::vector<std::function<void()>> posted_, running_;
};

// The platform of the engine: engine.Get<Platform>(). Its missing parts are silent stand-ins,
// so app code never tests for them.
Platform& GetPlatform(const Engine& engine);

}  // namespace cb
