// Places on a real colouring page for the tests that paint it: regions found afresh on the
// page's outline, roomy spots inside the picture and on its background, a line, and a tap with
// the current tool as the drawing area's pointer events make it.
#pragma once

#include <span>
#include <vector>

#include "app/canvas/DrawManager.h"
#include "app/canvas/FloodFill.h"
#include "tests/canvas/ColoringPage.h"

namespace cb::test::spots {

constexpr int kCow[2] = {0, 5};

inline std::vector<Color32> Pixels(const Texture& t) { return t.GetPixels32(); }

inline bool InRegion(const std::vector<Color32>& mask, size_t i) { return mask[i].r == 255; }

// The region of page pixel (x, y), found afresh on the page's outline copy.
inline std::vector<Color32> RegionOf(const DrawManager& dm, int x, int y) {
  FloodFill reference(dm._MaskTex->GetPixels32(), dm.TextureDimensions, dm._Tollerance, Color::White());
  return reference.FillMask({static_cast<float>(x), static_cast<float>(y)});
}

inline size_t Count(std::span<const Color32> mask) {
  size_t n = 0;
  for (Color32 c : mask) n += c.r == 255;
  return n;
}
inline size_t Count(std::span<const uint8_t> mask) {
  size_t n = 0;
  for (uint8_t c : mask) n += c == 255;
  return n;
}

// A light pixel inside the picture (not the background) whose region holds a square of
// `side` around it, and a pixel of the background with the same room.
struct Spots {
  Vector2Int inner, background, line;
};

inline Spots FindSpots(const DrawManager& dm, int side) {
  const int w = dm.TextureDimensions.x, h = dm.TextureDimensions.y;
  std::vector<Color32> background = RegionOf(dm, 1, 1);
  FloodFill finder(dm._MaskTex->GetPixels32(), dm.TextureDimensions, dm._Tollerance, Color::White());
  Spots spots{{-1, -1}, {-1, -1}, {-1, -1}};
  auto roomy = [&](const std::vector<Color32>& mask, int x, int y) {
    for (int dy = -side / 2; dy <= side / 2; dy += 4)
      for (int dx = -side / 2; dx <= side / 2; dx += 4)
        if (!InRegion(mask, static_cast<size_t>(y + dy) * w + (x + dx))) return false;
    return true;
  };
  for (int y = h / 4; y < 3 * h / 4 && spots.line.x < 0; ++y)
    for (int x = w / 4; x < 3 * w / 4 && spots.line.x < 0; ++x)
      if (!finder.CheckPixel(y * w + x)) spots.line = {x, y};
  for (int y = h / 4; y < 3 * h / 4 && spots.inner.x < 0; y += 23)
    for (int x = w / 4; x < 3 * w / 4 && spots.inner.x < 0; x += 23) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (InRegion(background, i) || !finder.CheckPixel(static_cast<int>(i))) continue;
      std::vector<Color32> mask = finder.FillMask({static_cast<float>(x), static_cast<float>(y)});
      if (roomy(mask, x, y)) spots.inner = {x, y};
    }
  for (int y = side; y < h - side && spots.background.x < 0; y += 17)
    if (roomy(background, side, y)) spots.background = {side, y};
  return spots;
}

// Taps with the current tool at page pixel p, the way the area's pointer events do.
inline void Tap(ColoringPage& page, Vector2Int p) {
  DrawManager& dm = page.painter();
  Vector2 at = page.ScreenOf(p.x, p.y);
  dm.MouseDown(at);
  dm.isDraging = true;
  dm.MouseUp(at);
}

}  // namespace cb::test::spots
