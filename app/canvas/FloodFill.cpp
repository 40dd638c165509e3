// Scan-line flood fill: each region pixel is taken once, runs are pushed on a stack and grown
// into the rows above and below. Rows are scanned eight pixels at a time where they are closed.
#include "app/canvas/FloodFill.h"

#include <algorithm>
#include <cstring>

FloodFill::FloodFill(std::span<const cb::Color32> colors, cb::Vector2Int size, float tollerance, cb::Color fill)
    : TextureDimensions(size), Tollerance(tollerance), fillColor(fill) {
  size_t count = static_cast<size_t>(std::max(size.x, 0)) * static_cast<size_t>(std::max(size.y, 0));
  walls_.resize(count);
  // Light when red, green or blue, compared as a float, reaches the threshold.
  for (size_t i = 0; i < count; ++i) {
    const cb::Color32 c = i < colors.size() ? colors[i] : cb::Color32{};
    bool light = static_cast<float>(c.r) >= Tollerance || static_cast<float>(c.g) >= Tollerance ||
                 static_cast<float>(c.b) >= Tollerance;
    walls_[i] = light ? 0 : 1;
  }
  fill32_ = cb::Color32::From({fillColor.r, fillColor.g, fillColor.b, 1.0f});
  fillIsUniform_ = fill32_.r == fill32_.g && fill32_.g == fill32_.b && fill32_.b == fill32_.a;
}

namespace {

constexpr uint64_t kAllClosed = 0x0101010101010101ull;

// Index of the first closed (non-zero) byte in row[from, to), or `to`.
int FirstClosed(const uint8_t* row, int from, int to) {
  int x = from;
  for (; x + 8 <= to; x += 8) {
    uint64_t word;
    std::memcpy(&word, row + x, 8);
    if (word) return x + __builtin_ctzll(word) / 8;
  }
  for (; x < to; ++x)
    if (row[x]) return x;
  return to;
}

// Index of the last closed byte in row[0, from], or -1.
int LastClosedAtOrBefore(const uint8_t* row, int from) {
  int x = from;
  for (; x - 7 >= 0; x -= 8) {
    uint64_t word;
    std::memcpy(&word, row + x - 7, 8);
    if (word) return x - 7 + (63 - __builtin_clzll(word)) / 8;
  }
  for (; x >= 0; --x)
    if (row[x]) return x;
  return -1;
}

// Index of the first open (zero) byte in row[from, to], or to + 1.
int FirstOpen(const uint8_t* row, int from, int to) {
  int x = from;
  for (; x + 8 <= to + 1; x += 8) {
    uint64_t word;
    std::memcpy(&word, row + x, 8);
    if (word != kAllClosed) break;
  }
  for (; x <= to; ++x)
    if (!row[x]) return x;
  return to + 1;
}

}  // namespace

std::vector<cb::Color32> FloodFill::FillMask(cb::Vector2 position) {
  const size_t count = static_cast<size_t>(TextureDimensions.x) * static_cast<size_t>(TextureDimensions.y);
  results.assign(count, cb::Color32{0, 0, 0, 0});
  out_ = results.data();
  outBytes_ = nullptr;
  Search(position);
  return std::move(results);
}

void FloodFill::FillMaskInto(cb::Vector2 position, uint8_t* out, int clearFrom, int clearTo) {
  const int w = TextureDimensions.x, h = TextureDimensions.y;
  clearFrom = std::clamp(clearFrom, 0, h);
  clearTo = std::clamp(clearTo, clearFrom, h);
  std::memset(out + static_cast<size_t>(clearFrom) * w, 0, static_cast<size_t>(clearTo - clearFrom) * w);
  out_ = nullptr;
  outBytes_ = out;
  Search(position);
}

void FloodFill::Search(cb::Vector2 position) {
  const int w = TextureDimensions.x, h = TextureDimensions.y;
  ranges.clear();
  boolPixels = walls_;
  writtenFrom = h;
  writtenTo = 0;
  const int seedX = static_cast<int>(position.x), seedY = static_cast<int>(position.y);
  if (seedX < 0 || seedY < 0 || seedX >= w || seedY >= h) return;

  LinearFill(seedX, seedY);
  while (!ranges.empty()) {
    FloodFillRange range = ranges.back();
    ranges.pop_back();
    if (range.EndX < range.StartX) continue;
    // Each open pixel of the rows below and above starts a run; a run closes its pixels, so the
    // scan jumps past it. Walls never start one: they are closed from the start.
    for (int y : {range.Y - 1, range.Y + 1}) {
      if (y < 0 || y >= h) continue;
      const uint8_t* row = &boolPixels[static_cast<size_t>(y) * w];
      for (int x = FirstOpen(row, range.StartX, range.EndX); x <= range.EndX;
           x = FirstOpen(row, x + 1, range.EndX))
        x = LinearFill(x, y);
    }
  }
}

int FloodFill::LinearFill(int x, int y) {
  const int w = TextureDimensions.x;
  const size_t rowStart = static_cast<size_t>(y) * w;
  uint8_t* closed = &boolPixels[rowStart];
  if (closed[x]) {
    // A wall (or a pixel already taken): the run is empty, EndX = x - 1 < StartX = x + 1.
    ranges.push_back({x + 1, x - 1, y});
    return x;
  }
  // Walk left and right to the edge, a taken pixel or a wall.
  int left = x > 0 ? LastClosedAtOrBefore(closed, x - 1) + 1 : 0;
  int right = FirstClosed(closed, x + 1, w) - 1;
  std::memset(closed + left, 1, static_cast<size_t>(right - left + 1));
  writtenFrom = std::min(writtenFrom, y);
  writtenTo = std::max(writtenTo, y + 1);
  if (outBytes_) {
    std::memset(outBytes_ + rowStart + left, 255, static_cast<size_t>(right - left + 1));
  } else {
    cb::Color32* out = out_ + rowStart;
    if (fillIsUniform_)  // opaque white, the usual: every byte 255
      std::memset(static_cast<void*>(out + left), fill32_.r, static_cast<size_t>(right - left + 1) * sizeof(cb::Color32));
    else
      std::fill(out + left, out + right + 1, fill32_);
  }
  ranges.push_back({left, right, y});
  return right;
}
