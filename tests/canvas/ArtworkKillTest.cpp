// The artwork store under SIGKILL: the real program colours a picture and leaves the canvas,
// which stores the picture and its thumbnail, and is killed at a random moment of that store.
// After the next start every stored picture must decode, its thumbnail must be the half-size
// copy of that very picture, and no temporary file may be left in the artwork folder.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/canvas/TextureScales.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/core/ScratchFolder.h"
#include "tests/support/CrayonboxProgram.h"

namespace cb {
namespace {

// Tells when a temporary file is made in a folder. The kernel queues each creation from the
// moment of the watch, so a store that ends between two looks is still seen.
class TemporaryWatch {
 public:
  explicit TemporaryWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~TemporaryWatch() {
    if (fd_ >= 0) close(fd_);
  }
  TemporaryWatch(const TemporaryWatch&) = delete;
  TemporaryWatch& operator=(const TemporaryWatch&) = delete;

  // Waits up to `timeout` for a temporary file to be made; true once one was.
  bool WaitForTemporary(std::chrono::milliseconds timeout) {
    pollfd ready{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return false;
    alignas(inotify_event) char buffer[4096];
    bool made = false;
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && std::strstr(event->name, ".tmp-") != nullptr) made = true;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return made;
  }

 private:
  int fd_;
};

// "C_image_P.png" gives "C_display_P.png"; "" for a name of any other form.
std::string ThumbnailOf(const std::string& name) {
  size_t mark = name.find("_image_");
  if (mark == std::string::npos || mark == 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
    return "";
  std::string category = name.substr(0, mark), picture = name.substr(mark + 7, name.size() - 4 - mark - 7);
  auto digits = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; };
  return digits(category) && digits(picture) ? category + "_display_" + picture + ".png" : "";
}

// What the artwork folder must look like after a start: only pictures and thumbnails, each
// decoding, each thumbnail the half-size copy of its picture. Empty when it does.
std::vector<std::string> Faults(const std::string& folder) {
  std::vector<std::string> faults;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find("_display_") != std::string::npos && name.find(".tmp-") == std::string::npos) continue;
    const std::string displayName = ThumbnailOf(name);
    if (displayName.empty()) {
      faults.push_back("left behind: " + name);
      continue;
    }
    PngDecodeResult image = LoadPng(entry.path().string());
    if (!image) {
      faults.push_back(name + " does not decode: " + image.error);
      continue;
    }
    PngDecodeResult display = LoadPng(folder + "/" + displayName);
    if (!display) {
      faults.push_back(displayName + " does not decode: " + display.error);
      continue;
    }
    TexturePtr half = TextureScales::ResizeTexture(image.texture.get(), TextureScales::ImageFilterMode::Average,
                                                   image.texture->width() / 2, image.texture->height() / 2);
    if (display.texture->width() != half->width() || display.texture->height() != half->height() ||
        std::memcmp(display.texture->pixels(), half->pixels(),
                    sizeof(Color32) * static_cast<size_t>(half->width()) * static_cast<size_t>(half->height())) != 0)
      faults.push_back(displayName + " is not the thumbnail of " + name);
  }
  return faults;
}

TEST(ArtworkKill, KillsDuringTheStoreLoseNothingAndLeaveNothing) {
  constexpr int kLanes = 3, kKillsPerLane = 8;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::vector<std::vector<std::string>> faults(kLanes);
  std::vector<int> kills(kLanes, 0);
  std::vector<std::thread> lanes;
  std::vector<std::unique_ptr<test::ScratchFolder>> dirs;
  for (int lane = 0; lane < kLanes; ++lane) dirs.push_back(std::make_unique<test::ScratchFolder>());
  for (int lane = 0; lane < kLanes; ++lane) {
    lanes.emplace_back([&, lane] {
      std::mt19937 random(seed + lane);
      const test::ScratchFolder& dir = *dirs[lane];
      const std::string works = dir / "run/cache/My Works";
      // Made ahead, so that the first round's store can be watched.
      if (!files::CreateFolders(works)) faults[lane].push_back("cannot make " + works);
      std::set<std::string> seen;
      const std::vector<std::string> common = {"--headless", "--screen", "540x960", "--data-dir", dir / "run", "--mute"};
      for (int round = 0; round < kKillsPerLane; ++round) {
        // Each round paints another colour, so a new picture never equals the one it replaces.
        const std::string script = dir / ("round" + std::to_string(round) + ".txt");
        const std::string text = "wait 0.8\ntap fillToggle\ntap Color_" + std::to_string((lane * kKillsPerLane + round) % 24) +
                                 "\ntap-at 60 700\nwait 0.2\ntap BackWithoutSave\nwait 1\n";
        files::WriteBytes(script, text.data(), text.size());
        std::vector<std::string> args = common;
        for (const char* a : {"--scene", "Coloring", "--category", "0", "--picture", "5", "--script"}) args.push_back(a);
        args.push_back(script);
        TemporaryWatch watch(works);
        pid_t pid = test::StartCrayonbox(args, test::SilenceOutput);
        // The store has begun once its first temporary file is made; the kill falls somewhere
        // in the next few tens of milliseconds: in a write, between the renames, or after.
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool storing = false;
        while (!storing && std::chrono::steady_clock::now() < give_up) {
          if (waitpid(pid, nullptr, WNOHANG) == pid) break;
          storing = watch.WaitForTemporary(std::chrono::milliseconds(20));
        }
        if (storing) {
          std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
          kill(pid, SIGKILL);
          ++kills[lane];
        }
        test::WaitForExit(pid);
        // The next start, through start-up to the home scene.
        std::vector<std::string> next = common;
        next.insert(next.end(), {"--seconds", "1.5"});
        if (int status = test::WaitForExit(test::StartCrayonbox(next, test::SilenceOutput)); status != 0)
          faults[lane].push_back("the next start ended with status " + std::to_string(status));
        // Each fault once, from the round that made it (a leftover stays until something removes it).
        for (const std::string& fault : Faults(works))
          if (seen.insert(fault).second) faults[lane].push_back("round " + std::to_string(round) + ": " + fault);
      }
    });
  }
  for (std::thread& lane : lanes) lane.join();
  int killed = 0;
  for (int lane = 0; lane < kLanes; ++lane) {
    killed += kills[lane];
    for (const std::string& fault : faults[lane]) ADD_FAILURE() << "lane " << lane << ", " << fault;
  }
  RecordProperty("killed", killed);
  EXPECT_GE(killed, kLanes * kKillsPerLane / 2) << "most rounds must be killed while storing";
}

}  // namespace
}  // namespace cb
