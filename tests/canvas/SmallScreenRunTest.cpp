// A new user's colouring on a small phone (tests/scripts/small-screen-colouring.txt), as the real
// app runs it headless: the page is shown at half its size and kept at that size while it is
// painted, so what the screen shows after fills, strokes, and a pattern must be what the
// stored page shows when it is opened afresh (small-screen-reopened.txt).
#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(SmallScreenRun, ThePagePaintedOnASmallScreenShowsWhatItShowsOpenedAgain) {
  test::ScratchFolder dir;
  const std::vector<std::string> page = {"--screen", "540x960", "--scene", "Coloring", "--category", "0", "--picture", "5"};
  ASSERT_EQ(test::RunAppScript(dir, "small-screen-colouring.txt", page).status, 0);
  ASSERT_EQ(test::RunAppScript(dir, "small-screen-reopened.txt", page).status, 0);
  PngDecodeResult painted = LoadPng(dir / "small-coloured.png"), reopened = LoadPng(dir / "small-reopened.png");
  ASSERT_TRUE(painted && reopened);
  // The page lies between the two bars (the buttons above and the swatches below differ).
  int differing = 0, coloured = 0;
  for (int y = 140; y < 860; ++y)
    for (int x = 0; x < 540; ++x) {
      const Color32 a = painted.texture->GetPixel(x, y), b = reopened.texture->GetPixel(x, y);
      if (a != b) ++differing;
      if (a.r != a.g || a.g != a.b) ++coloured;
    }
  EXPECT_EQ(differing, 0);
  // And it was painted: most of it is colour, not the white page.
  EXPECT_GT(coloured, 540 * 720 / 2);
}

}  // namespace
}  // namespace cb
