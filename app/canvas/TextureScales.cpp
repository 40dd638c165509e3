// The box average, with its 32-bit float arithmetic in the stored thumbnails' order: windows are
// worked out once a column and once a row (they depend on nothing else), sums run row by row.
#include "app/canvas/TextureScales.h"

#include <cmath>
#include <vector>

namespace {

typedef float Float4 __attribute__((vector_size(16)));

typedef int Int4 __attribute__((vector_size(16)));

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(cb::Clamp01(v) * 255.0f + 0.5f); }
// The same rounding as ToByte, four channels at once.
inline cb::Color32 ToColor32(Float4 v) {
  const Float4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
  v = v < zero ? zero : v;
  v = v > one ? one : v;
  Int4 b = __builtin_convertvector(v * 255.0f + 0.5f, Int4);
  return {static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]), static_cast<uint8_t>(b[2]), static_cast<uint8_t>(b[3])};
}

struct Window {
  int from, to;  // [from, to)
};

// Windows taller than the row ring (shrinking many times over): sums straight from the source.
cb::TexturePtr ResizeSlowly(const cb::Texture* source, int w, int h, const std::vector<Window>& columns,
                            const std::vector<Window>& rows) {
  auto dest = std::make_shared<cb::Texture>(w, h, source->name);
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      float r = 0, g = 0, b = 0, a = 0;
      int count = 0;
      for (int py = rows[dy].from; py < rows[dy].to; ++py)
        for (int px = columns[dx].from; px < columns[dx].to; ++px) {
          cb::Color32 c = source->GetPixel(px, py);
          r += c.r / 255.0f;
          g += c.g / 255.0f;
          b += c.b / 255.0f;
          a += c.a / 255.0f;
          ++count;
        }
      if (count > 0) dest->SetPixel(dx, dy, {ToByte(r / count), ToByte(g / count), ToByte(b / count), ToByte(a / count)});
    }
  return dest;
}

// x = (i / count) · sourceSize, then the window [⌊x − r⌋, ⌈x + r⌉) kept inside the source.
std::vector<Window> Windows(int count, int sourceSize, float radius) {
  std::vector<Window> windows(count);
  for (int i = 0; i < count; ++i) {
    float at = static_cast<float>(i) / static_cast<float>(count) * static_cast<float>(sourceSize);
    float lo = std::floor(at - radius), hi = std::ceil(at + radius);
    windows[i].from = static_cast<int>(std::max(lo, 0.0f));
    windows[i].to = static_cast<int>(std::min(hi, static_cast<float>(sourceSize)));
  }
  return windows;
}
}  // namespace

cb::TexturePtr TextureScales::ResizeTexture(const cb::Texture* pSource, ImageFilterMode pFilterMode, int w, int h) {
  if (!pSource || w <= 0 || h <= 0) return nullptr;
  const int sw = pSource->width(), sh = pSource->height();
  auto dest = std::make_shared<cb::Texture>(w, h, pSource->name);
  if (pFilterMode != ImageFilterMode::Average) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        dest->SetPixel(x, y, pSource->Sample((x + 0.5f) / w, (y + 0.5f) / h));
    return dest;
  }
  float rx = static_cast<float>(sw) / static_cast<float>(w) * 0.5f;
  float ry = static_cast<float>(sh) / static_cast<float>(h) * 0.5f;
  std::vector<Window> columns = Windows(w, sw, rx), rows = Windows(h, sh, ry);
  // Source rows as floats, each converted once: a window spans at most a few rows, and rows
  // only move forward, so a small ring of converted rows serves every window.
  constexpr int kRing = 8;
  std::vector<Float4> ring(static_cast<size_t>(kRing) * sw);
  int ringRow[kRing];
  for (int& r : ringRow) r = -1;
  float unit[256];
  for (int i = 0; i < 256; ++i) unit[i] = static_cast<float>(i) / 255.0f;
  auto sourceRow = [&](int py) -> const Float4* {
    Float4* slot = ring.data() + static_cast<size_t>(py % kRing) * sw;
    if (ringRow[py % kRing] != py) {
      const cb::Color32* src = pSource->row(py);
      for (int px = 0; px < sw; ++px) slot[px] = Float4{unit[src[px].r], unit[src[px].g], unit[src[px].b], unit[src[px].a]};
      ringRow[py % kRing] = py;
    }
    return slot;
  };
  for (int dy = 0; dy < h; ++dy) {
    const Window row = rows[dy];
    if (row.to - row.from > kRing) return ResizeSlowly(pSource, w, h, columns, rows);
    const Float4* lines[kRing];
    for (int py = row.from; py < row.to; ++py) lines[py - row.from] = sourceRow(py);
    cb::Color32* out = dest->row(dy);
    for (int dx = 0; dx < w; ++dx) {
      const Window col = columns[dx];
      const int count = (row.to - row.from) * (col.to - col.from);
      if (count <= 0) continue;
      // The four channels are summed side by side, each in the same order as one at a time,
      // so the floats (and the thumbnail) come out bit for bit the same.
      Float4 sum = {0, 0, 0, 0};
      if (count == 4 && col.to - col.from == 2) {
        // The usual halving window, two by two, added in the same order as the loop below.
        const int x = col.from;
        sum = lines[0][x] + lines[0][x + 1];
        sum = sum + lines[1][x];
        sum = sum + lines[1][x + 1];
      } else {
        for (int r = 0; r < row.to - row.from; ++r)
          for (int px = col.from; px < col.to; ++px) sum += lines[r][px];
      }
      // Dividing by a power of two is multiplying by its inverse, bit for bit, and much faster.
      out[dx] = ToColor32((count & (count - 1)) == 0 ? sum * (1.0f / static_cast<float>(count))
                                                     : sum / static_cast<float>(count));
    }
  }
  return dest;
}
