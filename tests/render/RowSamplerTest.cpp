#include "engine/render/RowSampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

namespace cb {
namespace {

// Every channel of every texel different, so a wrong pair, weight or row shows.
void Scramble(Texture& t, uint32_t seed) {
  uint32_t s = seed;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      s = s * 1664525u + 1013904223u;
      t.SetPixel(x, y, {static_cast<uint8_t>(s >> 24), static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 8),
                        static_cast<uint8_t>(s >> 4)});
    }
}

uint8_t Lerp(int a, int b, int f) { return static_cast<uint8_t>((a * (256 - f) + b * f) >> 8); }

// Clamped bilinear in 16.16 fixed point with 8-bit fractions, one pixel at a time: along x in
// the top and bottom rows, then between them. The run starts at X and steps SX a pixel.
Color32 Reference(const Texture& t, int64_t X, int64_t Y) {
  const int w = t.width(), h = t.height();
  auto at = [](int i, int n) { return std::clamp(i, 0, n - 1); };
  const int x0 = static_cast<int>(X >> 16), y0 = static_cast<int>(Y >> 16);
  const int f = static_cast<int>((X >> 8) & 0xFF), g = static_cast<int>((Y >> 8) & 0xFF);
  const Color32 a = t.GetPixel(at(x0, w), at(y0, h)), b = t.GetPixel(at(x0 + 1, w), at(y0, h));
  const Color32 c = t.GetPixel(at(x0, w), at(y0 + 1, h)), d = t.GetPixel(at(x0 + 1, w), at(y0 + 1, h));
  auto mix = [&](uint8_t Color32::*ch) { return Lerp(Lerp(a.*ch, b.*ch, f), Lerp(c.*ch, d.*ch, f), g); };
  return {mix(&Color32::r), mix(&Color32::g), mix(&Color32::b), mix(&Color32::a)};
}

// Where a stretch of a w×h texture over W×H pixels samples, as a texel-space 16.16 position.
int64_t Fixed(float f, int n) { return static_cast<int64_t>(std::floor(std::clamp(f, -2.0f, n + 1.0f) * 65536.0f)); }

struct StretchCase {
  int sw, sh, tw, th;
};

class StretchTest : public ::testing::TestWithParam<StretchCase> {
 protected:
  Engine engine{test::QuietEngineOptions()};
  Renderer& renderer = engine.AddService<Renderer>(engine);
};

TEST_P(StretchTest, BlitMatchesTheScalarBilinearExactly) {
  const StretchCase c = GetParam();
  RenderTexture source(c.sw, c.sh), target(c.tw, c.th);
  Scramble(source, static_cast<uint32_t>(c.sw * 131 + c.sh));
  renderer.Blit(source, target);
  const float du = 1.0f / c.tw;
  const int64_t X0 = Fixed(0.5f * du * c.sw - 0.5f, c.sw), SX = static_cast<int64_t>(du * c.sw * 65536.0f);
  int wrong = 0;
  for (int y = 0; y < c.th; ++y) {
    const int64_t Y = Fixed((y + 0.5f) / c.th * c.sh - 0.5f, c.sh);
    for (int x = 0; x < c.tw; ++x) {
      const Color32 want = Reference(source, X0 + x * SX, Y), got = target.GetPixel(x, y);
      if (!(got == want) && ++wrong <= 5)
        ADD_FAILURE() << "at " << x << "," << y << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                      << "," << int(got.a) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b)
                      << "," << int(want.a);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A mask of one byte a pixel is copied as the RGBA picture with that byte in every channel, and
// stretched as that picture is (its own sampler works in floats: within one step).
TEST_P(StretchTest, AMaskOfOneBytePerPixelCopiesAndStretchesAsItsRgbaPicture) {
  const StretchCase c = GetParam();
  Texture mask(c.sw, c.sh, TextureFormat::Alpha8), picture(c.sw, c.sh);
  Scramble(picture, 5);
  for (int y = 0; y < c.sh; ++y)
    for (int x = 0; x < c.sw; ++x) {
      const uint8_t a = picture.GetPixel(x, y).a;
      picture.SetPixel(x, y, {a, a, a, a});
      mask.SetPixel(x, y, {0, 0, 0, a});
    }
  RenderTexture same(c.sw, c.sh);
  renderer.Blit(mask, same);
  EXPECT_EQ(same.GetPixels32(), picture.GetPixels32());
  RenderTexture fromMask(c.tw, c.th), fromPicture(c.tw, c.th);
  renderer.Blit(mask, fromMask);
  renderer.Blit(picture, fromPicture);
  for (int y = 0; y < c.th; ++y)
    for (int x = 0; x < c.tw; ++x) ASSERT_NEAR(fromMask.GetPixel(x, y).a, fromPicture.GetPixel(x, y).a, 1) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchTest,
                         ::testing::Values(StretchCase{5, 3, 13, 7},       // up, odd, a scalar tail
                                           StretchCase{13, 7, 5, 3},       // down
                                           StretchCase{37, 23, 101, 59},   // up by a non-integer ratio
                                           StretchCase{101, 59, 37, 23},   // down by one
                                           StretchCase{3, 9, 11, 4},       // wider, shorter
                                           StretchCase{1, 9, 6, 17},       // one texel wide
                                           StretchCase{9, 1, 17, 6},       // one texel tall
                                           StretchCase{2, 2, 9, 9},        // every pixel near an edge
                                           StretchCase{9, 7, 1, 5},        // onto one column
                                           StretchCase{9, 7, 5, 1},        // onto one row
                                           StretchCase{27, 15, 36, 20}));  // the tablet's 3:4

// The sampler on its own, on runs as the rasteriser hands them out (any start, either direction,
// pieces of a row, more run shapes than it keeps), holds to SampleRun texel for texel, with and
// without the minimum of a second texture; so does any part of a run sampled on its own.
TEST(RowSamplerTest, RunsMatchSampleRunWithAndWithoutAMinimum) {
  struct Run {
    float u, du;
    int count;
  };
  const Run runs[] = {{0.01f, 1.0f / 61, 61}, {-0.2f, 1.0f / 40, 57}, {0.9f, -1.0f / 30, 45},
                      {0.3f, 1.0f / 9, 5},    {0.5f, 0.0f, 6},        {0.1f, 0.37f / 23, 3}};
  for (const auto& [tw, th] : {std::pair{23, 11}, std::pair{1, 7}, std::pair{9, 1}}) {
    Texture paint(tw, th), outline(tw, th), lowest(tw, th);
    Scramble(paint, 1);
    Scramble(outline, 2);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const Color32 a = paint.GetPixel(x, y), b = outline.GetPixel(x, y);
        lowest.SetPixel(x, y, {std::min(a.r, b.r), std::min(a.g, b.g), std::min(a.b, b.b), std::min(a.a, b.a)});
      }
    for (const bool minimum : {false, true}) {
      RowSampler rows;
      rows.SetMinimumWith(minimum ? &outline : nullptr);
      const Texture& expected = minimum ? lowest : paint;
      // Rows outer, runs inner: the pieces of a row interleave as the rasteriser's spans do.
      for (float v = -0.05f; v < 1.1f; v += 0.043f)
        for (const Run& r : runs) {
          std::vector<Color32> got(static_cast<size_t>(r.count)), want(static_cast<size_t>(r.count));
          const Color32* g = rows.Sample(paint, r.u, v, r.du, r.count, got.data());
          const Color32* w = SampleRun(expected, r.u, v, r.du, 0, r.count, want.data());
          for (int i = 0; i < r.count; ++i)
            ASSERT_EQ(g[i], w[i]) << tw << "x" << th << " minimum " << minimum << " u " << r.u << " du " << r.du
                                  << " v " << v << " at " << i;
          if (!rows.Stretches(paint, r.u, v, r.du)) continue;
          // A part of a stretched run sampled alone: the whole run's pixels there, nothing
          // written around them.
          for (const auto& [from, to] : {std::pair{0, 1}, std::pair{r.count / 3, r.count - 1}, std::pair{r.count - 1, r.count}}) {
            std::vector<Color32> part(static_cast<size_t>(r.count), Color32{1, 2, 3, 4});
            rows.SamplePart(paint, r.u, v, r.du, from, to, part.data());
            for (int i = 0; i < r.count; ++i)
              ASSERT_EQ(part[i], i >= from && i < to ? w[i] : Color32({1, 2, 3, 4}))
                  << tw << "x" << th << " minimum " << minimum << " u " << r.u << " v " << v << " part " << from
                  << ".." << to << " at " << i;
          }
        }
    }
  }
}

}  // namespace
}  // namespace cb
