// The finished picture end to end, in the real app run headless: colour a region, look at it on
// the share panel, save it to the gallery and share it, leave, and reopen it in a second run
// with the same folders, which shows the same pixels. Kept short: a sanitised build draws slowly.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/shell/AppStart.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "layouts/Scenes.h"
#include "main/AppRunner.h"
#include "tests/core/ScratchFolder.h"
#include "tests/share/TimeNames.h"
#include "tests/platform/TraceLines.h"

namespace cb {
namespace {

using test::HasTwelveDigitsBetween;

int RunColouring(const test::ScratchFolder& dir, const std::string& name, const std::string& script) {
  std::ofstream(dir / (name + ".txt")) << script;
  AppDefinition app;
  app.buildList = layout::BuildList();
  app.start = StartCrayonbox;
  return RunCrayonbox({"--headless", "--screen", "540x960", "--data-dir", dir / "run", "--trace",
                       dir / (name + ".jsonl"), "--capture-dir", dir.path(), "--script", dir / (name + ".txt"),
                       "--scene", "Coloring", "--category", "0", "--picture", "5", "--content",
                       std::string(CRAYONBOX_SOURCE_DIR) + "/content"},
                      app);
}

std::vector<std::string> Names(const std::vector<nlohmann::json>& trace, const char* event, const char* field) {
  std::vector<std::string> out;
  for (const auto& line : test::EventsOf(trace, event)) out.push_back(line[field].get<std::string>());
  return out;
}

TEST(FinishRun, ColourShowSaveShareLeaveAndReopen) {
  test::ScratchFolder dir;
  const std::string works = dir / "run/cache/My Works";
  // The screen is half the reference size: screen (300, 466) is page pixel (600, 682), inside a
  // closed region of the cow (one of its spots); (20, 200) lies on the page's background.
  ASSERT_EQ(RunColouring(dir, "first",
                "wait 1.6\n"
                "tap-at 300 466\n"
                "wait 0.3\n"
                "tap Valide\n"
                "wait 0.2\n"
                "capture panel.png\n"
                "tap SaveToGallery\n"
                "wait 0.2\n"
                "tap ShareMyArt\n"
                "wait 0.2\n"
                "tap BackToGamePlay\n"
                "wait 0.1\n"
                "capture closed.png\n"
                "tap BackWithoutSave\n"
                "wait 1\n"),
            0);
  auto trace = test::ReadTrace(dir / "first.jsonl");
  const std::vector<std::string> scenes = Names(trace, "scene", "name");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), "Game");

  // The tick button showed the panel over the page; its close button took it away.
  PngDecodeResult panel = LoadPng(dir / "panel.png"), closed = LoadPng(dir / "closed.png");
  ASSERT_TRUE(panel && closed);
  EXPECT_LT(panel.texture->GetPixel(20, 200).r, 200);
  EXPECT_EQ(closed.texture->GetPixel(20, 200), (Color32{255, 255, 255, 255}));

  // The gallery holds "My Art " and twelve digits, and the saved sound played.
  auto gallery = test::EventsOf(trace, "gallery");
  ASSERT_EQ(gallery.size(), 1u);
  EXPECT_EQ(gallery[0]["album"], "My Art");
  const std::string galleryName = gallery[0]["name"];
  EXPECT_TRUE(HasTwelveDigitsBetween(galleryName, "My Art ", "")) << galleryName;
  EXPECT_EQ(gallery[0]["path"], dir / ("run/Pictures/My Art/" + galleryName + ".png"));
  EXPECT_TRUE(files::Exists(gallery[0]["path"].get<std::string>()));
  const std::vector<std::string> sounds = Names(trace, "sound", "clip");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PhotoSaved"), sounds.end());

  // The share sheet got the one shared file in the persistent folder.
  auto shares = test::EventsOf(trace, "share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["title"], "Select sharing app");
  std::vector<std::string> shared = files::ListFiles(dir / "run/data", "*.png");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shares[0]["path"], shared[0]);
  EXPECT_TRUE(HasTwelveDigitsBetween(shared[0], dir / "run/data/", "_My Shared Art.png")) << shared[0];

  // Leaving stored the coloured page: the region is coloured, the background is not.
  PngDecodeResult first = LoadPng(works + "/0_image_5.png");
  ASSERT_TRUE(first) << first.error;
  ASSERT_EQ(first.texture->width(), 1080);
  ASSERT_EQ(first.texture->height(), 1500);
  EXPECT_NE(first.texture->GetPixel(600, 682), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(first.texture->GetPixel(600, 682), first.texture->GetPixel(590, 700));  // the same region
  EXPECT_EQ(first.texture->GetPixel(40, 150), (Color32{255, 255, 255, 255}));
  PngDecodeResult thumb = LoadPng(works + "/0_display_5.png");
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb.texture->width(), 540);

  // Reopened in another run, the page is as it was left: leaving again stores the same pixels.
  ASSERT_EQ(RunColouring(dir, "second", "wait 1.6\ncapture reopened.png\ntap BackWithoutSave\nwait 0.5\n"), 0);
  PngDecodeResult second = LoadPng(works + "/0_image_5.png");
  ASSERT_TRUE(second) << second.error;
  int differing = 0;
  for (int y = 0; y < 1500; ++y)
    for (int x = 0; x < 1080; ++x) differing += first.texture->GetPixel(x, y) != second.texture->GetPixel(x, y);
  EXPECT_EQ(differing, 0);
  PngDecodeResult reopened = LoadPng(dir / "reopened.png");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened.texture->GetPixel(300, 466), first.texture->GetPixel(600, 682));
}

}  // namespace
}  // namespace cb
