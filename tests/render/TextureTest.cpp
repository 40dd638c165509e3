#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// A run (turned, or upright and scaled), texel by texel as the sampler is meant to read it: 16.16 fixed-point steps from
// the start, the four texels around each step mixed with 8-bit fractions, across then down.
std::vector<Color32> RunByTexel(const Texture& t, float u, float v, float du, float dv, int count) {
  const int w = t.width(), h = t.height();
  auto index = [&t](int i, int n) {
    if (t.wrapMode == WrapMode::Clamp) return std::clamp(i, 0, n - 1);
    return ((i % n) + n) % n;
  };
  float bx = u * w - 0.5f, by = v * h - 0.5f;
  if (t.wrapMode == WrapMode::Repeat) {
    bx -= std::floor(bx / w) * w;
    by -= std::floor(by / h) * h;
  } else {
    bx = std::clamp(bx, -2.0f, w + 1.0f);
    by = std::clamp(by, -2.0f, h + 1.0f);
  }
  int64_t X = static_cast<int64_t>(std::floor(bx * 65536.0f)), Y = static_cast<int64_t>(std::floor(by * 65536.0f));
  const int64_t SX = static_cast<int64_t>(du * w * 65536.0f), SY = static_cast<int64_t>(dv * h * 65536.0f);
  auto lerp = [](int a, int b, int f) { return (a * (256 - f) + b * f) >> 8; };
  std::vector<Color32> out;
  for (int i = 0; i < count; ++i, X += SX, Y += SY) {
    const int x0 = static_cast<int>(X >> 16), y0 = static_cast<int>(Y >> 16);
    const int f = static_cast<int>((X >> 8) & 0xFF), g = static_cast<int>((Y >> 8) & 0xFF);
    const Color32 a = t.GetPixel(index(x0, w), index(y0, h)), b = t.GetPixel(index(x0 + 1, w), index(y0, h));
    const Color32 c = t.GetPixel(index(x0, w), index(y0 + 1, h)), d = t.GetPixel(index(x0 + 1, w), index(y0 + 1, h));
    auto mix = [&](uint8_t Color32::*ch) {
      return static_cast<uint8_t>(lerp(lerp(a.*ch, b.*ch, f), lerp(c.*ch, d.*ch, f), g));
    };
    out.push_back({mix(&Color32::r), mix(&Color32::g), mix(&Color32::b), mix(&Color32::a)});
  }
  return out;
}

TEST(TextureTest, ARunReadsTheTexelsAsOneByOne) {
  // Turned and upright runs across the middle, off every edge, shrinking and enlarging, in both
  // wraps, of odd lengths (the sampler takes pixels four at a time where it can).
  Texture t(13, 9);
  uint32_t seed = 7;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      t.SetPixel(x, y, {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                        static_cast<uint8_t>(seed >> 3)});
    }
  struct Run {
    float u, v, du, dv;
    int count;
  };
  const Run runs[] = {{0.1f, 0.2f, 0.031f, 0.017f, 23},  {0.9f, 0.1f, -0.027f, 0.043f, 19}, {-0.2f, 1.1f, 0.05f, -0.06f, 31},
                      {0.5f, 0.5f, 0.003f, -0.002f, 40}, {0.3f, 0.05f, 0.11f, 0.09f, 14},   {0.7f, 0.8f, -0.009f, -0.013f, 7},
                      {0.05f, 0.3f, 0.061f, 0, 21},      {-0.1f, 0.97f, 0.037f, 0, 33},     {0.6f, 0.02f, -0.041f, 0, 17}};
  for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
    t.wrapMode = wrap;
    for (const Run& r : runs) {
      std::vector<Color32> scratch(static_cast<size_t>(r.count));
      const Color32* got = SampleRun(t, r.u, r.v, r.du, r.dv, r.count, scratch.data());
      const std::vector<Color32> want = RunByTexel(t, r.u, r.v, r.du, r.dv, r.count);
      for (int i = 0; i < r.count; ++i)
        ASSERT_TRUE(got[i] == want[static_cast<size_t>(i)])
            << "wrap " << static_cast<int>(wrap) << " run at u=" << r.u << " v=" << r.v << " pixel " << i;
    }
  }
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
