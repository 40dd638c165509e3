// What a stroke leaves on the paint target, for the benchmarks of the undo ring: a band of rows
// painted across part of the page and marked as changed, as the renderer marks a dab's rows.
#pragma once

#include <algorithm>

#include "engine/render/Texture.h"

namespace cb::bench {

inline void PaintBand(Texture& page, int y0, int rows, int x0, int x1, Color32 colour) {
  y0 = std::clamp(y0, 0, page.height());
  const int y1 = std::clamp(y0 + rows, 0, page.height());
  x0 = std::clamp(x0, 0, page.width());
  x1 = std::clamp(x1, x0, page.width());
  for (int y = y0; y < y1; ++y) std::fill(page.row(y) + x0, page.row(y) + x1, colour);
  page.MarkChanged(y0, y1);
}

}  // namespace cb::bench
