#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

// A 2×1 texture: black on the left, white on the right (as a mask: nothing, then everything).
std::unique_ptr<Texture> TwoTexels(TextureFormat format = TextureFormat::RGBA32) {
  auto t = std::make_unique<Texture>(2, 1, format);
  t->SetPixel(0, 0, {0, 0, 0, static_cast<uint8_t>(format == TextureFormat::Alpha8 ? 0 : 255)});
  t->SetPixel(1, 0, {255, 255, 255, 255});
  return t;
}

struct SampleCase {
  FilterMode filter;
  WrapMode wrap;
  float u;
  int expected;  // red channel, ±1
};

class SampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleTest, ReadsTheExpectedValue) {
  const SampleCase& c = GetParam();
  // A mask of one byte a pixel samples as an RGBA texture of that byte does.
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::Alpha8}) {
    auto t = TwoTexels(format);
    t->filterMode = c.filter;
    t->wrapMode = c.wrap;
    EXPECT_NEAR(t->Sample(c.u, 0.5f).r, c.expected, 1) << "u=" << c.u;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FilterAndWrap, SampleTest,
    ::testing::Values(
        // Texel centres are exact under both filters.
        SampleCase{FilterMode::Point, WrapMode::Clamp, 0.25f, 0}, SampleCase{FilterMode::Point, WrapMode::Clamp, 0.75f, 255},
        SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.25f, 0},
        SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.75f, 255},
        // Half-way between the centres.
        SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.5f, 128},
        // Beyond the edges: clamp holds the edge texel, repeat comes round to the other side.
        SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 1.0f, 255}, SampleCase{FilterMode::Bilinear, WrapMode::Clamp, -0.5f, 0},
        SampleCase{FilterMode::Bilinear, WrapMode::Repeat, 1.0f, 128},
        SampleCase{FilterMode::Bilinear, WrapMode::Repeat, 1.25f, 0},
        SampleCase{FilterMode::Point, WrapMode::Repeat, 1.75f, 255}, SampleCase{FilterMode::Point, WrapMode::Repeat, -0.25f, 255},
        SampleCase{FilterMode::Point, WrapMode::Clamp, 1.75f, 255}, SampleCase{FilterMode::Point, WrapMode::Clamp, -0.75f, 0}));

TEST(TextureTest, RunOnTexelCentresPointsIntoTheRow) {
  Texture t(8, 4);
  Color32 scratch[8];
  const Color32* p = SampleRun(t, 0.5f / 8, 2.5f / 4, 1.0f / 8, 0, 8, scratch);
  EXPECT_EQ(p, t.row(2));
}

TEST(TextureTest, PixelsAreStoredBottomRowFirst) {
  Texture t(3, 2);
  t.SetPixel(2, 1, {1, 2, 3, 4});
  EXPECT_EQ(t.GetPixels32()[1 * 3 + 2], (Color32{1, 2, 3, 4}));
  EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
}

TEST(TextureTest, AMaskKeepsOneBytePerPixelAndReadsItInEveryChannel) {
  Texture mask(5, 3, TextureFormat::Alpha8, "mask");
  ASSERT_NE(mask.alphaPixels(), nullptr);
  EXPECT_EQ(mask.pixels(), nullptr);
  mask.SetPixel(4, 2, {0, 0, 0, 200});
  EXPECT_EQ(mask.alphaRow(2)[4], 200);
  EXPECT_EQ(mask.GetPixel(9, 9), (Color32{200, 200, 200, 200}));  // clamped to the corner
  mask.Fill({255, 255, 255, 255});
  EXPECT_EQ(mask.GetPixels32(), std::vector<Color32>(15, Color32{255, 255, 255, 255}));
  EXPECT_FALSE(mask.SetPixels32(std::vector<Color32>(14)));
  EXPECT_TRUE(mask.SetPixels32(std::vector<Color32>(15, Color32{9, 9, 9, 7})));
  TexturePtr copy = CopyTexture(mask);
  EXPECT_EQ(copy->format(), TextureFormat::Alpha8);
  EXPECT_EQ(copy->GetPixel(1, 1), (Color32{7, 7, 7, 7}));
  mask.Resize(2, 2);
  EXPECT_EQ(mask.GetPixel(1, 1), (Color32{0, 0, 0, 0}));
}

}  // namespace
}  // namespace cb
