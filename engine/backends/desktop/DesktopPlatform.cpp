// Desktop forms of links, analytics, gallery, share sheet, notifications, capture and a sound
// output without a device.
#include "engine/backends/desktop/DesktopPlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/backends/desktop/ProgramLauncher.h"
#include "engine/core/Files.h"
#include "engine/platform/PlatformTrace.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

namespace cb {

namespace {

// Turns the app's requests for platform services into trace entries and, where the desktop has a
// counterpart, a real effect. Links and shares are traced first and then given to the launcher,
// while the gallery traces a picture only once it is on disk. Each class keeps a plain reference
// to the engine, so the engine must outlive the parts. MakeDesktopParts and MakeTracedSilentSound
// build the objects, and PicturesFolder finds the folder for albums.
class DesktopLinks final : public LinkOpener {
 public:
  DesktopLinks(Engine& engine, ProgramLauncher* launcher) : engine_(engine), launcher_(launcher) {}
  void Open(const std::string& url) override {
    // Traced before the launcher is checked, so a run without one still records the link.
    platform_trace::Link(engine_.trace, url);
    if (!launcher_) return;
    std::string error;
    if (!launcher_->Launch({"xdg-open", url}, error)) engine_.log.Info("Could not open the link: " + error);
  }

 private:
  Engine& engine_;
  ProgramLauncher* launcher_;
};

class DesktopAnalytics final : public AnalyticsSink {
 public:
  explicit DesktopAnalytics(Engine& engine) : engine_(engine) {}
  void Log(const std::string& name, const std::string& param, const std::string& value) override {
    platform_trace::Analytics(engine_.trace, name, param, value);
    if (engine_.folders.persistent.empty()) return;
    // The event is already traced here, so a folder that can't be made costs only the stored line.
    if (!engine_.folders.MakeReal(engine_.folders.persistent, engine_.log)) return;
    std::string path = files::Join(engine_.folders.persistent, "analytics.jsonl");
    // Appending one short line is as safe as it gets; a lost event is no loss to the child. A
    // link in the file's place is not written through.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK makes it fail at once on a FIFO
    // nobody reads, where it would otherwise block. Either way the event is dropped.
    if (fd < 0) return;
    struct stat info{};
    // Checks the open descriptor, not the path, so the file examined is the one written. A FIFO
    // with a reader or a device gets this far but receives nothing.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      nlohmann::json line{{"name", name}, {"param", param}, {"value", value}};
      // The indent of -1 keeps the object on one line, and a line break inside a value is escaped,
      // so one event is one line. Invalid UTF-8 is replaced; the default handler would throw.
      std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
      // The whole line goes out in one call, since O_APPEND moves to the end of the file for each
      // write.
      ssize_t written = ::write(fd, text.data(), text.size());
      (void)written;
    }
    ::close(fd);
  }

 private:
  Engine& engine_;
};

class FolderGallery final : public GalleryWriter {
 public:
  FolderGallery(Engine& engine, std::string root, std::function<void(const std::string&, const std::vector<uint8_t>&)> after)
      : engine_(engine), root_(std::move(root)), after_(std::move(after)) {}
  // False means only that there was no readable texture, and then onDone is not called. A failed
  // encode or write still returns true and reaches the caller as ok = false through onDone.
  bool Save(const TexturePtr& texture, const std::string& album, const std::string& name, Callback onDone) override {
    if (!texture || !texture->isReadable) return false;
    std::string folder = files::Join(root_, album);
    std::vector<uint8_t> png = EncodePng(*texture);
    // Names come from the clock to the second (and a 12-hour one): a name already in the album
    // gets a suffix, so no save ever replaces an earlier picture.
    std::optional<std::string> written;
    if (!png.empty() && files::CreateFolders(folder)) written = files::WriteNewFileNumbered(folder, name, ".png", png);
    const bool ok = written.has_value();
    // After a failure there is no real path, so the unsuffixed one stands in for the log and the
    // callback.
    const std::string path = ok ? *written : files::Join(folder, name + ".png");
    if (ok) {
      // The traced name is taken from the path because the stored file may carry a suffix that
      // `name` lacks.
      platform_trace::Gallery(engine_.trace, album, files::FileNameWithoutExtension(path), path);
      if (after_) after_(path, png);
    } else
      engine_.log.Info("Could not save the picture to " + path);
    // The lambda owns its copies of ok and path, so it doesn't depend on this call's locals when
    // it runs.
    if (onDone) GetPlatform(engine_).Post([onDone = std::move(onDone), ok, path] { onDone(ok, path); });
    return true;
  }

 private:
  Engine& engine_;
  std::string root_;
  std::function<void(const std::string&, const std::vector<uint8_t>&)> after_;
};

class DesktopShareSheet final : public ShareSheet {
 public:
  DesktopShareSheet(Engine& engine, ProgramLauncher* launcher) : engine_(engine), launcher_(launcher) {}
  // Without a launcher the trace entry counts as the share, so the answer is true; false means the
  // launch failed.
  bool Share(const std::string& path, const std::string& title) override {
    platform_trace::Share(engine_.trace, path, title);
    // The desktop has no chooser of its own; the file's default program is the nearest thing.
    if (!launcher_) return true;
    std::string error;
    if (launcher_->Launch({"xdg-open", path}, error)) return true;
    engine_.log.Info("Could not share the file: " + error);
    return false;
  }

 private:
  Engine& engine_;
  ProgramLauncher* launcher_;
};

class DesktopNotifications final : public Notifications {
 public:
  DesktopNotifications(Engine& engine, bool mobile) : engine_(engine), mobile_(mobile) {}
  void CancelAll() override {
    if (mobile_) platform_trace::NotificationsCancelled(engine_.trace);
  }
  // The colour and icon are unnamed because the trace entry doesn't carry them.
  void Schedule(double delaySeconds, const std::string& title, const std::string& text, Color, NotificationIcon) override {
    if (mobile_) platform_trace::Notification(engine_.trace, delaySeconds, title, text);
  }

 private:
  Engine& engine_;
  bool mobile_;
};

class RendererCapture final : public ScreenCapture {
 public:
  explicit RendererCapture(Engine& engine) : engine_(engine) {}
  TexturePtr CaptureFrame() override {
    // Looked up on each call, so a renderer registered after the parts were made is still found;
    // with none the capture is null.
    Renderer* renderer = engine_.GetService<Renderer>();
    return renderer ? renderer->CaptureFrame() : nullptr;
  }

 private:
  Engine& engine_;
};

class TracedSilentSound final : public SoundOutput {
 public:
  explicit TracedSilentSound(Engine& engine) : engine_(engine) {}
  // Nothing is decoded: any existing path gives a clip, which carries just the name the trace
  // needs.
  SoundClipPtr LoadClip(const std::string& path) override {
    if (!files::Exists(path)) {
      engine_.log.Info("Could not load the sound " + path);
      return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->name = files::FileNameWithoutExtension(path);
    return clip;
  }
  void Stop() override {}
  void SetClip(SoundClipPtr clip) override { clip_ = std::move(clip); }
  const SoundClipPtr& clip() const override { return clip_; }
  void PlayOnce() override {
    if (clip_) platform_trace::Sound(engine_.trace, clip_->name, clip_->id);
  }

 private:
  Engine& engine_;
  SoundClipPtr clip_;
};

// $XDG_CONFIG_HOME/user-dirs.dirs holds XDG_PICTURES_DIR="$HOME/..."; reading it is what
// xdg-user-dir does, without starting a program.
std::string PicturesFromUserDirs(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config. If the file can't be opened, the
  // loop below ends at once and the result is empty.
  std::string file = (config && config[0] == '/') ? std::string(config) : home + "/.config";
  std::ifstream in(file + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    // The key must start the line, which also skips lines commented out with #.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home /home/me, "$HOME/Pics" loses its quotes above and becomes /home/me/Pics; 5 is the
    // length of $HOME.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // An empty or relative value doesn't end the search, so the first absolute one wins.
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

PlatformParts MakeDesktopParts(Engine& engine, const DesktopOptions& options) {
  PlatformParts parts;
  // The links and the share sheet keep this raw pointer, so the launcher must outlive both.
  parts.links = std::make_unique<DesktopLinks>(engine, options.launcher);
  parts.analytics = std::make_unique<DesktopAnalytics>(engine);
  parts.gallery = std::make_unique<FolderGallery>(engine, options.picturesFolder, options.afterGallerySave);
  parts.shareSheet = std::make_unique<DesktopShareSheet>(engine, options.launcher);
  parts.notifications = std::make_unique<DesktopNotifications>(engine, options.mobile);
  parts.capture = std::make_unique<RendererCapture>(engine);
  return parts;
}

std::unique_ptr<SoundOutput> MakeTracedSilentSound(Engine& engine) { return std::make_unique<TracedSilentSound>(engine); }

std::string PicturesFolder(const std::string& dataDir) {
  if (!dataDir.empty()) return files::Join(dataDir, "Pictures");
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') return xdg;
  const char* homeVar = std::getenv("HOME");
  // An unset or empty HOME becomes the current directory, giving ./Pictures at the end unless
  // user-dirs.dirs names an absolute folder.
  std::string home = homeVar && homeVar[0] ? homeVar : ".";
  std::string fromConfig = PicturesFromUserDirs(home);
  return fromConfig.empty() ? home + "/Pictures" : fromConfig;
}

}  // namespace cb
