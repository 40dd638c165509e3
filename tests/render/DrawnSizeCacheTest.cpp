// A page kept at its drawn size must read, after any sequence of changes to the paint or the
// outline, exactly what sampling them afresh reads: each change forgets every piece that reads a
// changed texel (through the filter's pair, at the page's edges, for changes the textures no
// longer remember) and no more than that is needed.
#include "engine/render/DrawnSizeCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace cb {
namespace {

uint32_t Next(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

// Every channel of every texel of rows [y0, y1) (all of them by default) different; alpha 255
// throughout for an opaque page.
void Scramble(Texture& t, uint32_t seed, int y0 = 0, int y1 = -1, bool opaque = false) {
  for (int y = y0; y < (y1 < 0 ? t.height() : y1); ++y)
    for (int x = 0; x < t.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      t.SetPixel(x, y, {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                        static_cast<uint8_t>(seed >> 8), opaque ? uint8_t{255} : static_cast<uint8_t>(seed >> 4)});
    }
}

// A page of w×h texels shown over `width` × `height` pixels (smaller), its left edge at u0.
struct Shown {
  int width, height;
  float u0;
};

// Every row of the shown page, read through the cache and afresh.
void ExpectSameAsFresh(DrawnSizeCache& cache, const Texture& paint, const Texture& outline, const Shown& shown,
                       const char* when) {
  RowSampler kept, fresh;
  kept.SetMinimumWith(&outline);
  fresh.SetMinimumWith(&outline);
  cache.Refresh(paint, &outline);
  const float du = (1 - shown.u0) / static_cast<float>(shown.width), dv = 1.0f / static_cast<float>(shown.height);
  std::vector<Color32> scratch(512), want(512);
  for (int y = 0; y < shown.height; ++y)
    // Rows come in pieces of at most 512 pixels, as the rasteriser hands them out.
    for (int x = 0; x < shown.width; x += 512) {
      const int n = std::min(512, shown.width - x);
      const float u = shown.u0 + (static_cast<float>(x) + 0.5f) * du, v = (static_cast<float>(y) + 0.5f) * dv;
      bool opaque = true;
      const Color32* got = cache.Sample(kept, paint, x, y, u, v, du, n, scratch.data(), &opaque);
      const Color32* expected = fresh.Sample(paint, u, v, du, n, want.data());
      bool allOpaque = true;
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(got[i], expected[i]) << when << ": " << shown.width << "x" << shown.height << " row " << y
                                       << " column " << x + i;
        allOpaque = allOpaque && expected[i].a == 255;
      }
      // Said to be opaque exactly when it is (the display then shows it as it is).
      ASSERT_EQ(opaque, allOpaque) << when << ": row " << y << " from " << x;
    }
}

TEST(DrawnSizeCache, ReadsWhatSamplingAfreshReadsAfterEveryKindOfChange) {
  const Shown screens[] = {
      {50, 33, 0.0f},    // half the page's size
      {29, 20, 0.0f},    // by a ratio that is no whole number
      {40, 30, 0.13f},   // the page's left part off the screen (zoomed and moved)
      {520, 9, 0.0f},    // a row in two pieces (a wide page squeezed flat)
  };
  for (const bool opaquePage : {false, true})
  for (const Shown& shown : screens) {
    const int w = shown.width > 512 ? 1100 : 101, h = 67;
    Texture paint(w, h), outline(w, h);
    Scramble(paint, 1, 0, -1, opaquePage);
    Scramble(outline, 2, 0, -1, opaquePage);
    DrawnSizeCache cache;
    ExpectSameAsFresh(cache, paint, outline, shown, "first");
    uint32_t seed = 7;
    for (int step = 0; step < 40; ++step) {
      Texture& changed = step % 5 == 4 ? outline : paint;
      // A dab's rectangle anywhere, edges and corners included, from one texel to a quarter page.
      const int rw = 1 + static_cast<int>(Next(seed) % (w / 4)), rh = 1 + static_cast<int>(Next(seed) % (h / 4));
      const int rx = static_cast<int>(Next(seed) % (w - rw + 1)), ry = static_cast<int>(Next(seed) % (h - rh + 1));
      // Glitter (alpha below 255) and plain paint by turns.
      const uint8_t alpha = step % 3 == 1 ? 200 : 255;
      const Color32 c{static_cast<uint8_t>(Next(seed)), static_cast<uint8_t>(Next(seed)), static_cast<uint8_t>(Next(seed)), alpha};
      for (int y = ry; y < ry + rh; ++y)
        for (int x = rx; x < rx + rw; ++x) changed.SetPixel(x, y, c);
      changed.MarkChanged(RectInt{rx, ry, rw, rh});
      ExpectSameAsFresh(cache, paint, outline, shown, "a rectangle changed");
    }
    // Rows changed whole, the whole page changed, and more changes than the page remembers.
    Scramble(paint, 3, 10, 20, opaquePage);
    paint.MarkChanged(10, 20);
    ExpectSameAsFresh(cache, paint, outline, shown, "rows changed");
    Scramble(outline, 4, 0, -1, opaquePage);
    outline.Apply();
    ExpectSameAsFresh(cache, paint, outline, shown, "the outline changed whole");
    Scramble(paint, 5, 0, -1, opaquePage);
    for (int i = 0; i < 600; ++i) paint.MarkChanged(RectInt{0, 0, 1, 1});
    ExpectSameAsFresh(cache, paint, outline, shown, "changes forgotten");
    // Another page in the same place.
    Texture other(w, h);
    Scramble(other, 6, 0, -1, opaquePage);
    ExpectSameAsFresh(cache, other, outline, shown, "another page");
    EXPECT_LE(cache.bytes(), static_cast<size_t>(shown.width) * shown.height * sizeof(Color32) * 2);
  }
}

}  // namespace
}  // namespace cb
