/*
 * Keeps one byte per tile of the paint telling which twinkle groups have pixels there, and uses it
 * to mark the tiles that a shimmer step alters. Step first lets Refresh rescan the tiles the paint
 * changed, then works out which groups change brightness in each phase. Tiles holding such a group
 * are gathered into rectangles, and those are marked on the separate texture.
 */
#include "app/canvas/GlitterTwinkle.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/canvas/DisplayShader.h"

// Rebuilds the byte of each tile in the half-open range from all its pixels, so a group whose last
// pixel was painted over disappears too.
void GlitterTwinkle::Scan(const cb::Texture& paint, int tx0, int ty0, int tx1, int ty1) {
  const int w = paint.width(), h = paint.height();
  for (int ty = ty0; ty < ty1; ++ty)
    for (int tx = tx0; tx < tx1; ++tx) {
      uint8_t bits = 0;
      const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
      for (int y = ty * kTile; y < std::min(h, (ty + 1) * kTile); ++y) {
        const cb::Color32* row = paint.row(y);
        int x = x0;
#if defined(__SSE2__)
        // Most of a page is opaque: four pixels at a time while they are.
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        // Stops at the first four pixels that are not all opaque; the plain loop below finishes
        // the row from there.
        while (x + 4 <= x1) {
          const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), alpha);
          if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, alpha)) != 0xFFFF) break;
          x += 4;
        }
#endif
        for (; x < x1; ++x) {
          // Alpha 252 gives mark 3 and sets bit 2; alpha 200 gives 55, taken as 8, and sets bit 7.
          const int mark = 255 - row[x].a;
          // Marks past 8 twinkle as group 8, as the display takes them.
          if (mark > 0) bits |= static_cast<uint8_t>(1u << (std::min(mark, 8) - 1));
        }
      }
      groups_[static_cast<size_t>(ty) * cols_ + tx] = bits;
    }
}

void GlitterTwinkle::Refresh(const cb::Texture& paint) {
  const int cols = (paint.width() + kTile - 1) / kTile, rows = (paint.height() + kTile - 1) / kTile;
  const bool same = paint.serial() == serial_ && cols == cols_ && rows == rows_;
  if (same && paint.version() == version_) return;
  bool known = same;
  if (same) {
    known = paint.ForEachChangeSince(version_, [&](cb::RectInt r) {
      // The far edge rounds up: x = 60 with width 10 covers tiles 0 and 1.
      const int tx0 = std::max(0, r.x / kTile), ty0 = std::max(0, r.y / kTile);
      const int tx1 = std::min(cols, (r.x + r.width + kTile - 1) / kTile);
      const int ty1 = std::min(rows, (r.y + r.height + kTile - 1) / kTile);
      Scan(paint, tx0, ty0, tx1, ty1);
    });
  }
  // Reached for another texture or grid size, or when the changes since the last version cannot be
  // listed.
  if (!known) {
    serial_ = paint.serial();
    cols_ = cols;
    rows_ = rows;
    groups_.assign(static_cast<size_t>(cols) * rows, 0);
    Scan(paint, 0, 0, cols, rows);
  }
  version_ = paint.version();
}

void GlitterTwinkle::Step(const cb::Texture& paint, cb::Texture& marks, float from, float to) {
  Refresh(paint);
  // The groups that change in the bands of each phase.
  static_assert(kTile == DisplayShader::kBandRows, "a row of tiles is a band");
  // Same bit layout as groups_, so a single AND tells whether a tile is affected.
  uint8_t changes[DisplayShader::kPhases] = {};
  bool any = false;
  for (int p = 0; p < DisplayShader::kPhases; ++p) {
    int before[9], after[9];
    DisplayShader::Lifts(DisplayShader::PhaseStep(from, p), before);
    DisplayShader::Lifts(DisplayShader::PhaseStep(to, p), after);
    for (int g = 1; g <= 8; ++g)
      if (before[g] != after[g]) changes[p] |= static_cast<uint8_t>(1u << (g - 1));
    any = any || changes[p];
  }
  if (!any) return;
  // Runs of changed tiles along each row of tiles, a run that repeats the one above it growing
  // that one: a few rectangles rather than a mark a tile.
  open_.clear();
  done_.clear();
  for (int ty = 0; ty < rows_; ++ty) {
    row_.clear();
    // One phase serves the whole row of tiles because a tile is exactly as high as a band.
    const uint8_t changed = changes[DisplayShader::Phase(ty * kTile, paint.height())];
    for (int tx = 0; tx < cols_;) {
      if (!(groups_[static_cast<size_t>(ty) * cols_ + tx] & changed)) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < cols_ && (groups_[static_cast<size_t>(ty) * cols_ + tx] & changed)) ++tx;
      row_.push_back({start, tx, ty, ty + 1});
    }
    // A run with the same columns as one ending at this row takes over its top: columns 2 to 5 in
    // rows 3 and 4 become one rectangle. Open runs left unmatched can grow no more and move to
    // done_.
    for (Run& r : row_)
      for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->x0 == r.x0 && it->x1 == r.x1 && it->y1 == ty) {
          r.y0 = it->y0;
          open_.erase(it);
          break;
        }
    done_.insert(done_.end(), open_.begin(), open_.end());
    open_.swap(row_);
  }
  done_.insert(done_.end(), open_.begin(), open_.end());
  for (const Run& r : done_) {
    // Tiles at the far edges are cut to the page: at width 100, tile 1 starts at 64 and is 36
    // wide.
    const int x0 = r.x0 * kTile, y0 = r.y0 * kTile;
    marks.MarkChanged({x0, y0, std::min(paint.width(), r.x1 * kTile) - x0, std::min(paint.height(), r.y1 * kTile) - y0});
  }
}

// Counts as of the last Step, which is what refreshes the groups.
int GlitterTwinkle::GlitterTiles() const {
  return static_cast<int>(std::count_if(groups_.begin(), groups_.end(), [](uint8_t g) { return g != 0; }));
}
