// Scan-line flood fill: each region pixel is taken once, runs are pushed on a stack and grown
// into the rows above and below.
#include "app/canvas/FloodFill.h"

#include <algorithm>
#include <cstring>

FloodFill::FloodFill(std::vector<cb::Color32> colors, cb::Vector2Int size, float tollerance, cb::Color fill)
    : TextureDimensions(size), source(std::move(colors)), Tollerance(tollerance), fillColor(fill) {
  size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(std::max(size.y, 0));
  source.resize(count);
  light_.resize(count);
  // Light when red, green or blue, compared as a float, reaches the threshold.
  for (size_t i = 0; i < count; ++i) {
    const cb::Color32 c = source[i];
    light_[i] = static_cast<float>(c.r) >= Tollerance || static_cast<float>(c.g) >= Tollerance ||
                static_cast<float>(c.b) >= Tollerance;
  }
  fill32_ = cb::Color32::From({fillColor.r, fillColor.g, fillColor.b, 1.0f});
}

std::vector<cb::Color32> FloodFill::FillMask(cb::Vector2 position) {
  const int w = TextureDimensions.x, h = TextureDimensions.y;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  ranges.clear();
  results.assign(count, cb::Color32{0, 0, 0, 0});
  boolPixels.assign(count, 0);
  const int seedX = static_cast<int>(position.x), seedY = static_cast<int>(position.y);
  if (seedX < 0 || seedY < 0 || seedX >= w || seedY >= h) return std::move(results);

  LinearFill(seedX, seedY);
  while (!ranges.empty()) {
    FloodFillRange range = ranges.back();
    ranges.pop_back();
    if (range.EndX < range.StartX) continue;
    const uint8_t* below = range.Y > 0 ? &boolPixels[static_cast<size_t>(range.Y - 1) * w] : nullptr;
    const uint8_t* above = range.Y < h - 1 ? &boolPixels[static_cast<size_t>(range.Y + 1) * w] : nullptr;
    for (int x = range.StartX; x <= range.EndX; ++x) {
      if (below && !below[x]) LinearFill(x, range.Y - 1);
      if (above && !above[x]) LinearFill(x, range.Y + 1);
    }
  }
  return std::move(results);
}

void FloodFill::LinearFill(int x, int y) {
  const int w = TextureDimensions.x;
  const size_t rowStart = static_cast<size_t>(y) * w;
  const uint8_t* light = &light_[rowStart];
  uint8_t* taken = &boolPixels[rowStart];

  // Walk left: take, step, stop at the edge, a taken pixel or a wall.
  int left = x;
  if (light[x]) {
    while (left - 1 >= 0 && !taken[left - 1] && light[left - 1]) --left;
  } else {
    left = x + 1;
  }
  // Walk right the same way.
  int right = x;
  if (light[x]) {
    while (right + 1 < w && !taken[right + 1] && light[right + 1]) ++right;
  } else {
    right = x - 1;
  }
  if (right >= left) {
    std::memset(taken + left, 1, static_cast<size_t>(right - left + 1));
    std::fill(results.begin() + static_cast<long>(rowStart + left), results.begin() + static_cast<long>(rowStart + right + 1),
              fill32_);
  }
  ranges.push_back({left, right, y});
}
