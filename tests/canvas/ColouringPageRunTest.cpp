// A new user's colouring of the cow, as the real app runs it headless (tests/scripts/
// colouring-page.txt): what the child did is in the stored picture, what should paint nothing
// painted nothing, the trash's question kept the page, and the finished picture reached the
// gallery.
#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(ColouringPageRun, ACowColouredSavedAndKept) {
  test::ScratchFolder dir;
  test::RealAppRun run = test::RunAppScript(dir, "colouring-page.txt",
                                                  {"--screen", "1080x1920", "--scene", "Coloring", "--category", "0", "--picture", "5"});
  ASSERT_EQ(run.status, 0);
  PngDecodeResult stored = LoadPng(dir / "data-dir/cache/My Works/0_image_5.png");
  ASSERT_TRUE(stored) << stored.error;
  ASSERT_EQ(stored.texture->width(), 1080);
  auto at = [&](int x, int y) { return stored.texture->GetPixel(x, y); };
  struct Spot {
    const char* what;
    int x, y;
    Color32 colour;
  } spots[] = {
      {"body", 503, 767, {237, 46, 46, 255}},      {"head", 780, 998, {255, 222, 31, 255}},
      {"ground", 40, 150, {153, 217, 51, 255}},    {"spot", 578, 650, {33, 161, 77, 255}},
      {"leg, after the zoom", 681, 412, {26, 184, 184, 255}},
      {"the flick's end", 600, 1400, {26, 184, 184, 255}},  // the trash was answered with the cross
      {"the line tapped", 503, 847, {0, 0, 0, 255}},
  };
  for (const Spot& s : spots) EXPECT_EQ(at(s.x, s.y), s.colour) << s.what;
  // The pinch over the body (fingers from page (490, 750) out to (340, 750)) left it one colour.
  EXPECT_EQ(at(450, 800), (Color32{237, 46, 46, 255}));
  EXPECT_EQ(test::EventsOf(run.trace, "gallery").size(), 1u);
  EXPECT_TRUE(run.Reached("Game"));
}

}  // namespace
}  // namespace cb
