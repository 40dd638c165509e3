// The box average, with its 32-bit float arithmetic in the stored thumbnails' order: windows are
// worked out once a column and once a row (they depend on nothing else), sums run row by row.
#include "app/canvas/TextureScales.h"

#include <cmath>
#include <vector>

namespace {
struct Window {
  int from, to;  // [from, to)
};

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
  float unit[256];
  for (int i = 0; i < 256; ++i) unit[i] = static_cast<float>(i) / 255.0f;
  for (int dy = 0; dy < h; ++dy) {
    const Window row = rows[dy];
    cb::Color32* out = dest->row(dy);
    for (int dx = 0; dx < w; ++dx) {
      const Window col = columns[dx];
      float r = 0, g = 0, b = 0, a = 0;
      int count = 0;
      for (int py = row.from; py < row.to; ++py) {
        const cb::Color32* src = pSource->row(py);
        for (int px = col.from; px < col.to; ++px) {
          r += unit[src[px].r];
          g += unit[src[px].g];
          b += unit[src[px].b];
          a += unit[src[px].a];
          ++count;
        }
      }
      if (count == 0) continue;
      float n = static_cast<float>(count);
      out[dx] = cb::Color32::From({r / n, g / n, b / n, a / n});
    }
  }
  return dest;
}
