// The child's picture is never lost or made worse: closing the app keeps the open page, a page
// still loading or too small to colour stores nothing, a picture that cannot be written keeps
// its old thumbnail, a store killed half-way is put right at the next start, and a picture
// stored on a screen of another shape comes back with its page on the outline.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/canvas/DrawPoints.h"
#include "app/canvas/PageFit.h"
#include "app/canvas/TextureStore.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "tests/canvas/PageRig.h"
#include "tests/core/ScratchFolder.h"
#include "tests/platform/TraceLines.h"
#include "tests/shell/RealAppRun.h"
#include "tests/support/CrayonboxProgram.h"

namespace cb {
namespace {

TexturePtr Plain(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture>(w, h);
  t->Fill(c);
  return t;
}

TEST(KeepingArtwork, QuittingStoresTheOpenPageButNotOneStillLoading) {
  test::ScratchFolder dir;
  test::PageRig rig(dir.path(), 40, 30);
  rig.Select(1, 2);
  const std::string image = TextureStore::ImagePath(*rig.engine, 1, 2);
  ASSERT_TRUE(files::CreateFolders(TextureStore::filePath(*rig.engine)));
  ASSERT_TRUE(files::WriteFileAtomic(image, EncodePng(*Plain(40, 30, {0, 200, 0, 255}))));

  // Loading: the paint target holds nothing of the child's yet, and the stored picture stays.
  rig.painter->DrawRenderer->Fill({255, 0, 0, 255});
  rig.engine->Quit();
  EXPECT_EQ(LoadPng(image).texture->GetPixel(3, 3), (Color32{0, 200, 0, 255}));

  // Ready: quitting stores what is on the page, and its thumbnail.
  test::PageRig open(dir.path(), 40, 30);
  open.Select(1, 2);
  open.painter->StarDrawing = true;
  open.painter->DrawRenderer->Fill({0, 0, 255, 255});
  open.engine->Quit();
  EXPECT_EQ(LoadPng(image).texture->GetPixel(3, 3), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(LoadPng(TextureStore::DisplayPath(*open.engine, 1, 2)).texture->GetPixel(3, 3), (Color32{0, 0, 255, 255}));
  EXPECT_FALSE(open.painter->StarDrawing);
}

TEST(KeepingArtwork, APictureThatCannotBeWrittenLeavesItsThumbnailAlone) {
  test::ScratchFolder dir;
  test::PageRig rig(dir.path(), 40, 30);
  rig.Select(0, 3);
  const std::string display = TextureStore::DisplayPath(*rig.engine, 0, 3);
  ASSERT_TRUE(files::CreateFolders(TextureStore::filePath(*rig.engine)));
  ASSERT_TRUE(files::WriteFileAtomic(display, EncodePng(*Plain(20, 15, {0, 200, 0, 255}))));
  // A folder where the picture should go: it cannot be replaced.
  ASSERT_TRUE(files::CreateFolders(TextureStore::ImagePath(*rig.engine, 0, 3)));

  rig.painter->DrawRenderer->Fill({0, 0, 255, 255});
  EXPECT_FALSE(rig.painter->RenderYourArt());
  EXPECT_EQ(LoadPng(display).texture->GetPixel(3, 3), (Color32{0, 200, 0, 255}));
}

TEST(KeepingArtwork, TheNextStartRemovesUnfinishedFilesAndRemakesStaleThumbnails) {
  test::ScratchFolder dir;
  test::PageRig rig(dir.path(), 8, 8);
  const std::string folder = TextureStore::filePath(*rig.engine);
  ASSERT_TRUE(files::CreateFolders(folder));
  // A process that is gone, and this one (whose writes may be under way).
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = folder + "0_image_1.png.tmp-" + std::to_string(gone) + "-0";
  const std::string live = folder + "0_image_1.png.tmp-" + std::to_string(getpid()) + "-9";
  ASSERT_TRUE(files::WriteBytes(dead, "half", 4));
  ASSERT_TRUE(files::WriteBytes(live, "half", 4));

  // Picture 1: a thumbnail older than its picture (killed between the two renames). Picture 2:
  // no thumbnail at all. Picture 3: both in step, left alone.
  auto thumbnailOf = [&](int picture) { return TextureStore::DisplayPath(*rig.engine, 0, picture); };
  ASSERT_TRUE(files::WriteFileAtomic(thumbnailOf(1), EncodePng(*Plain(4, 4, {0, 200, 0, 255}))));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int picture : {1, 2, 3})
    ASSERT_TRUE(files::WriteFileAtomic(TextureStore::ImagePath(*rig.engine, 0, picture),
                                       EncodePng(*Plain(8, 8, {0, 0, 255, 255}))));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::vector<uint8_t> inStep = EncodePng(*Plain(4, 4, {9, 9, 9, 255}));
  ASSERT_TRUE(files::WriteFileAtomic(thumbnailOf(3), inStep));

  TextureStore::TidyFolder(*rig.engine);
  EXPECT_FALSE(files::Exists(dead));
  EXPECT_TRUE(files::Exists(live));
  for (int picture : {1, 2}) {
    SCOPED_TRACE(picture);
    PngDecodeResult thumb = LoadPng(thumbnailOf(picture));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb.texture->width(), 4);
    EXPECT_EQ(thumb.texture->GetPixel(1, 1), (Color32{0, 0, 255, 255}));
  }
  EXPECT_EQ(files::ReadBytes(thumbnailOf(3)), inStep);
}

TEST(KeepingArtwork, APictureStoredAtAnotherShapeComesBackWithItsPageOnTheOutline) {
  // The page is 80×60; it was stored on a screen whose drawing area was 80×100, with the page
  // fitted in rows 20…79: a red page with a blue bottom-left corner, grey margins.
  test::ScratchFolder dir;
  test::PageRig rig(dir.path(), 80, 60, Plain(80, 60, {255, 255, 255, 255}).get());
  rig.Select(0, 4);
  rig.canvas->PageSize = {80, 60};
  auto stored = std::make_shared<Texture>(80, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 80; ++x) {
      Color32 c = y < 20 || y >= 80 ? Color32{128, 128, 128, 255} : Color32{255, 0, 0, 255};
      if (y >= 20 && y < 30 && x < 10) c = {0, 0, 255, 255};
      stored->SetPixel(x, y, c);
    }
  ASSERT_TRUE(files::CreateFolders(TextureStore::filePath(*rig.engine)));
  ASSERT_TRUE(files::WriteFileAtomic(TextureStore::ImagePath(*rig.engine, 0, 4), EncodePng(*stored)));

  rig.painter->StartRoutine(rig.painter->load());
  ASSERT_TRUE(rig.RunUntilReady());
  const RenderTexture& page = *rig.painter->DrawRenderer;
  // No margin squeezed onto the page: its corners are the page's own.
  EXPECT_EQ(page.GetPixel(2, 2), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(page.GetPixel(12, 12), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(page.GetPixel(79, 59), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(page.GetPixel(40, 0).r, 255);
}

TEST(KeepingArtwork, PagesFitWholeAndCentredAndKeepAScreenMadeForThem) {
  struct Case {
    Rect box;
    Rect fit;
  } cases[] = {
      {{0, 0, 1080, 1500}, {0, 0, 1080, 1500}},     // the page's own shape
      {{0, 0, 1080.6f, 1500}, {0, 0, 1080.6f, 1500}},  // within a unit of it
      {{0, 0, 1920, 600}, {744, 0, 432, 600}},       // wide: beside bars
      {{10, 0, 540, 1200}, {10, 225, 540, 750}},     // tall
  };
  for (const Case& c : cases) {
    Rect got = pagefit::FitInside(1080, 1500, c.box);
    EXPECT_NEAR(got.x, c.fit.x, 0.01f);
    EXPECT_NEAR(got.y, c.fit.y, 0.01f);
    EXPECT_NEAR(got.width, c.fit.width, 0.01f);
    EXPECT_NEAR(got.height, c.fit.height, 0.01f);
  }
}

TEST(KeepingArtwork, AHugeJumpInAStrokeIsWalkedInBoundedSteps) {
  std::vector<Vector3> jump = {{0, 0}, {540, 900}, {1e9f, 1e9f}, {1e9f, 1e9f}};
  auto curve = DrawPoints::CreateCurve(jump);
  EXPECT_LE(curve.size(), static_cast<size_t>(DrawPoints::kMaxSegmentPoints) + 1);
  EXPECT_GT(curve.size(), 100u);
}

TEST(KeepingArtwork, AnOddScreenNeitherSqueezesNorOverwritesAGoodPicture) {
  test::ScratchFolder dir;
  const std::string image = dir / "data-dir/cache/My Works/0_image_2.png";
  const std::vector<std::string> open = {"--scene", "Coloring", "--category", "0", "--picture", "2",
                                         "--seconds", "2.5", "--mute"};
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), open.begin(), open.end());
    return extra;
  };
  ASSERT_EQ(test::RunRealApp(dir, with({"--screen", "540x750"})).status, 0);
  PngDecodeResult good = LoadPng(image);
  ASSERT_TRUE(good);
  const double shape = static_cast<double>(good.texture->width()) / good.texture->height();

  // A wide screen: the page keeps its proportions and stands between the tool columns.
  ASSERT_EQ(test::RunRealApp(dir, with({"--screen", "1920x1080"})).status, 0);
  PngDecodeResult wide = LoadPng(image);
  ASSERT_TRUE(wide);
  EXPECT_NEAR(static_cast<double>(wide.texture->width()) / wide.texture->height(), shape, 0.02);
  // At the largest size that fits: the canvas's whole height (1080 units on a 16:9 screen) but
  // for its margins.
  EXPECT_GE(wide.texture->height(), 1040);

  // A safe area of one pixel: nothing to colour, and the stored picture stays as it was.
  const auto before = files::ReadBytes(image);
  test::RealAppRun sliver = test::RunRealApp(dir, with({"--screen", "540x750", "--safe-area", "0,0,1,1"}));
  EXPECT_EQ(sliver.status, 0);
  EXPECT_EQ(files::ReadBytes(image), before);
  bool said = false;
  for (const std::string& line : sliver.Logs()) said |= line.starts_with("The drawing area is too small to colour");
  EXPECT_TRUE(said);
}

// The real program, killed by SIGTERM or SIGINT while a picture is open, stores it first.
TEST(KeepingArtwork, ASignalEndsTheRunAndThePictureIsKept) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    test::ScratchFolder dir;
    const std::string trace = dir / "trace.jsonl";
    pid_t child = test::StartCrayonbox({"--headless", "--screen", "270x480", "--seconds", "100000", "--data-dir", dir / "d",
                                      "--trace", trace, "--scene", "Coloring", "--category", "0", "--picture", "2",
                                      "--mute"});
    ASSERT_GE(child, 0);
    // The page is open once the loading panel's last sound is done; a little more to be sure.
    bool open = false;
    for (int i = 0; i < 600 && !open; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      for (const auto& line : test::ReadTrace(trace))
        if (line.value("event", "") == "scene" && line.value("name", "") == "Coloring") open = true;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(child, sig);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(open);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    PngDecodeResult kept = LoadPng(dir / "d/cache/My Works/0_image_2.png");
    ASSERT_TRUE(kept) << kept.error;
    EXPECT_TRUE(LoadPng(dir / "d/cache/My Works/0_display_2.png"));
  }
}

// A phone may end an app in the background without a signal: the picture is stored as the app
// goes out of sight, so a kill there loses nothing, and the page stays open meanwhile.
TEST(KeepingArtwork, GoingToTheBackgroundStoresThePictureBeforeAnyKill) {
  test::ScratchFolder dir;
  {
    std::ofstream script(dir / "script.txt");
    script << "wait 1\ntap fillToggle\ntap Color_2\ntap-at 60 700\nwait 0.3\nbackground\nwait 0.5\n"
              "expect-scene Coloring\nexpect-visible UndoButton\nwait 100000\n";
  }
  const std::string picture = dir / "d/cache/My Works/0_image_5.png";
  pid_t child = test::StartCrayonbox({"--headless", "--data-dir", dir / "d", "--script", dir / "script.txt", "--scene",
                                    "Coloring", "--category", "0", "--picture", "5", "--mute"});
  ASSERT_GE(child, 0);
  bool stored = false;
  for (int i = 0; i < 600 && !stored; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stored = files::Exists(picture) && files::Exists(dir / "d/cache/My Works/0_display_5.png");
  }
  // Time for the page to carry on (the expectations after `background`), then the kill.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the run was still going: the page stayed open";
  PngDecodeResult kept = LoadPng(picture);
  ASSERT_TRUE(kept) << kept.error;
  const Color32 corner = kept.texture->GetPixel(5, 5);
  EXPECT_FALSE(corner.r == 255 && corner.g == 255 && corner.b == 255) << "the background was filled";
}

}  // namespace
}  // namespace cb
