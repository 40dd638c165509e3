#include <gtest/gtest.h>

#include "app/canvas/TextureScales.h"

namespace {

using cb::Color32;
using Mode = TextureScales::ImageFilterMode;

cb::TexturePtr Ramp(int w, int h) {
  auto t = std::make_shared<cb::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color32{static_cast<uint8_t>(12 * x + 4 * y), static_cast<uint8_t>(4 * y), 0, 255});
  return t;
}

TEST(TextureScalesTest, HalvingAnEvenPageAveragesTheColumnsBeforeAndAt) {
  auto src = Ramp(4, 2);
  auto dst = TextureScales::ResizeTexture(src.get(), Mode::Average, 2, 1);
  ASSERT_EQ(dst->width(), 2);
  ASSERT_EQ(dst->height(), 1);
  EXPECT_EQ(dst->GetPixel(0, 0), (Color32{0, 0, 0, 255}));   // only source (0, 0)
  EXPECT_EQ(dst->GetPixel(1, 0), (Color32{18, 0, 0, 255}));  // columns 1 and 2 of row 0
}

TEST(TextureScalesTest, OddSizesTakeWiderWindows) {
  auto src = Ramp(5, 5);
  auto dst = TextureScales::ResizeTexture(src.get(), Mode::Average, 2, 2);
  // rx = ry = 1.25: destination 0 covers 0..1, destination 1 covers 1..3.
  EXPECT_EQ(dst->GetPixel(0, 0), (Color32{8, 2, 0, 255}));   // columns and rows 0..1
  EXPECT_EQ(dst->GetPixel(1, 1), (Color32{32, 8, 0, 255}));  // the 3×3 block around (2, 2)
  EXPECT_EQ(dst->GetPixel(1, 0), (Color32{26, 2, 0, 255}));  // columns 1..3, rows 0..1
}

TEST(TextureScalesTest, AQuotientJustBelowAnIntegerTakesOneMoreColumn) {
  // 7 / 540 · 1080 is 13.999999 in floats, so thumbnail column 7 reads columns 12, 13 and 14.
  auto src = std::make_shared<cb::Texture>(1080, 2);
  src->Fill({0, 0, 0, 255});
  src->SetPixel(12, 0, {90, 0, 0, 255});
  src->SetPixel(12, 1, {90, 0, 0, 255});
  auto dst = TextureScales::ResizeTexture(src.get(), Mode::Average, 540, 1);
  EXPECT_EQ(dst->GetPixel(7, 0).r, 30);
  EXPECT_EQ(dst->GetPixel(6, 0).r, 45);  // 6/540·1080 is 12 exactly: columns 11 and 12
  EXPECT_EQ(dst->GetPixel(5, 0).r, 0);   // columns 9 and 10
}

TEST(TextureScalesTest, MissingSourceOrEmptySizeGivesNothing) {
  EXPECT_EQ(TextureScales::ResizeTexture(nullptr, Mode::Average, 2, 2), nullptr);
  auto src = Ramp(4, 4);
  EXPECT_EQ(TextureScales::ResizeTexture(src.get(), Mode::Average, 0, 2), nullptr);
}

// Which source columns a thumbnail column averages, at the sizes pages come in. The columns of
// the window hold 6, 12, 18 … and the rest 0, so any other window gives another average.
struct WindowCase {
  int sourceWidth, width, column, from, to;  // source columns [from, to)
};

class ThumbnailWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ThumbnailWindows, AverageExactlyTheirWindow) {
  const WindowCase c = GetParam();
  auto src = std::make_shared<cb::Texture>(c.sourceWidth, 2);
  src->Fill({0, 0, 0, 255});
  int sum = 0;
  for (int x = c.from; x < c.to; ++x) {
    const uint8_t v = static_cast<uint8_t>(6 * (x - c.from + 1));
    src->SetPixel(x, 0, {v, 0, 0, 255});
    src->SetPixel(x, 1, {v, 0, 0, 255});
    sum += v;
  }
  auto dst = TextureScales::ResizeTexture(src.get(), Mode::Average, c.width, 1);
  EXPECT_EQ(dst->GetPixel(c.column, 0).r, sum / (c.to - c.from));
}

INSTANTIATE_TEST_SUITE_P(
    EvenAndOddPages, ThumbnailWindows,
    ::testing::Values(WindowCase{1080, 540, 0, 0, 1}, WindowCase{1080, 540, 1, 1, 3}, WindowCase{1080, 540, 6, 11, 13},
                      WindowCase{1080, 540, 7, 12, 15}, WindowCase{1080, 540, 539, 1077, 1079},
                      // 1079 / 539 · 0.5 is a little over 1: odd pages take three columns almost everywhere.
                      WindowCase{1079, 539, 0, 0, 2}, WindowCase{1079, 539, 1, 1, 4}, WindowCase{1079, 539, 2, 3, 6},
                      WindowCase{1079, 539, 269, 537, 540}, WindowCase{1079, 539, 538, 1075, 1078}));

TEST(TextureScalesTest, RowsFollowTheSameWindowsAsColumns) {
  // 1499 rows to 749: thumbnail row 1 averages rows 1..3, the last row rows 1495..1497.
  auto src = std::make_shared<cb::Texture>(2, 1499);
  src->Fill({0, 0, 0, 255});
  for (int y : {1, 2, 3}) src->SetPixel(0, y, {static_cast<uint8_t>(30 * y), 0, 0, 255});
  for (int y : {1495, 1496, 1497}) src->SetPixel(0, y, {90, 0, 0, 255});
  src->SetPixel(0, 1498, {255, 0, 0, 255});
  auto dst = TextureScales::ResizeTexture(src.get(), Mode::Average, 1, 749);
  ASSERT_EQ(dst->height(), 749);
  EXPECT_EQ(dst->GetPixel(0, 1).r, 60);
  EXPECT_EQ(dst->GetPixel(0, 748).r, 90);
}

}  // namespace
