/*
 * Measures text and draws it into a small off-screen target with a system font, then counts
 * touched pixels to check clipping and centring; without that font the test is skipped, and a
 * missing file must give no font and an error text.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Texture.h"

namespace cb {
namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontTest, DrawsAlignedInsideItsRectAndClip) {
  if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "no test font on this machine";
  FontPtr font = Font::Load(kFontPath);
  ASSERT_TRUE(font);
  const Vector2 one = font->Measure("Hi", 20), two = font->Measure("Hi\nthere", 20);
  EXPECT_GT(one.x, 10);
  EXPECT_GT(two.x, one.x);
  EXPECT_NEAR(two.y, 2 * one.y, 0.01f);

  RenderTexture target(200, 60);
  const Rect clip{0, 0, 100, 60};
  font->Draw(target, "Colour me ✓", 24, Color::Black(), {0, 0, 200, 60}, TextAlign::MiddleCenter, &clip);
  int left = 0, right = 0, top = 0, bottom = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (target.GetPixel(x, y).a > 0) {
        (x < 100 ? left : right)++;
        (y < 30 ? bottom : top)++;
      }
  EXPECT_GT(left, 50);
  // The text is centred on x = 100, exactly the clip's right edge, so its second half would land
  // here unclipped.
  EXPECT_EQ(right, 0);                      // clipped
  // The tolerance is half the total, so neither half may hold more than about three times the
  // other's pixels.
  EXPECT_NEAR(top, bottom, (top + bottom) / 2);  // centred vertically, roughly

  std::string error;
  EXPECT_FALSE(Font::Load("/nonexistent.ttf", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace cb
