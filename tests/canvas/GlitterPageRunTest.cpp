// A new user's glitter painting (tests/scripts/glitter-page.txt), as the real app runs it
// headless: the glitter lands as flakes in the chosen colours, twinkles on the screen between
// two moments, and the stored picture is an opaque still image of it.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Png.h"
#include "tests/shell/RealAppRun.h"

namespace cb {
namespace {

TEST(GlitterPageRun, GlitterSparklesOnScreenAndIsStoredStill) {
  test::ScratchFolder dir;
  test::RealAppRun run = test::RunAppScript(dir, "glitter-page.txt",
                                                  {"--screen", "1080x1920", "--scene", "Coloring", "--category", "0", "--picture", "5"});
  ASSERT_EQ(run.status, 0);
  PngDecodeResult first = LoadPng(dir / "glitter-1.png"), second = LoadPng(dir / "glitter-2.png");
  PngDecodeResult stored = LoadPng(dir / "data-dir/cache/My Works/0_image_5.png");
  ASSERT_TRUE(first && second && stored);
  // The ground (page (40, 150), screen (40, 400)): gold flakes of many shades, all opaque.
  std::set<uint32_t> shades;
  int moved = 0;
  for (int y = 100; y < 200; ++y)
    for (int x = 20; x < 120; ++x) {
      const Color32 c = stored.texture->GetPixel(x, y);
      ASSERT_EQ(c.a, 255);
      EXPECT_GT(c.r, c.b);  // gold
      shades.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
      if (first.texture->GetPixel(x, y + 250) != second.texture->GetPixel(x, y + 250)) ++moved;
    }
  EXPECT_GT(shades.size(), 40u);
  // Some flakes caught the light between the two captures, most stayed as they were.
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 2000);
  EXPECT_TRUE(run.Reached("Game"));
}

}  // namespace
}  // namespace cb
