// The real program killed (SIGKILL) at moments around the storing of a picture, again and again:
// after the next start's tidying, every stored file decodes, the thumbnail shows the colours of
// its picture, and no temporary file is left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "app/canvas/TextureStore.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/canvas/PageRig.h"
#include "tests/core/ScratchFolder.h"
#include "tests/support/CrayonboxProgram.h"

namespace cb {
namespace {

// Runs the app on the script; kills it `killAfter` after its start unless it ended before (none:
// never). Returns when the process is gone, with the moment the picture file first appeared.
std::chrono::milliseconds RunAndKill(const std::string& data, const std::string& script,
                                     std::optional<std::chrono::milliseconds> killAfter) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pid_t child = test::StartCrayonbox(
      {"--headless", "--data-dir", data, "--script", script, "--scene", "Coloring", "--category", "0", "--picture", "3", "--mute"});
  std::chrono::milliseconds appeared{-1};
  const std::string image = data + "/cache/My Works/0_image_3.png";
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (appeared.count() < 0 && files::Exists(image)) appeared = now;
    if (killAfter && now >= *killAfter) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return appeared;
}

TEST(KilledStore, PictureAndThumbnailAgreeAfterTheNextStart) {
  test::ScratchFolder dir;
  const std::string data = dir / "d", works = data + "/cache/My Works/";
  const std::string script = dir / "fill.txt";
  auto fillWith = [&](int colour) {
    std::ofstream(script) << "wait 1.6\ntap Color_" << colour << "\ntap-at 20 400\nwait 0.05\n";
  };
  // One run to the end shows when the store happens on this machine; the kills then step
  // through the moments around it, a millisecond apart.
  fillWith(0);
  const std::chrono::milliseconds storeAt = RunAndKill(data, script, std::nullopt);
  ASSERT_GT(storeAt.count(), 0);
  int leftovers = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    fillWith(round % 2 ? 0 : 6);  // each round stores another colour over the last
    RunAndKill(data, script, storeAt + std::chrono::milliseconds(round - 20));
    leftovers += !files::ListFiles(works, "*.tmp-*").empty();

    test::PageRig start(dir.path() + "/d", 8, 8);  // the next start's tidying
    TextureStore::TidyFolder(*start.engine);
    EXPECT_TRUE(files::ListFiles(works, "*.tmp-*").empty());
    PngDecodeResult image = LoadPng(works + "0_image_3.png"), thumb = LoadPng(works + "0_display_3.png");
    ASSERT_TRUE(image) << image.error;
    ASSERT_TRUE(thumb) << thumb.error;
    EXPECT_EQ(thumb.texture->GetPixel(5, 5), image.texture->GetPixel(10, 10));
  }
  // How many kills caught a store half-way (left a temporary file for the tidying to remove).
  RecordProperty("killed_mid_store", leftovers);
}

}  // namespace
}  // namespace cb
