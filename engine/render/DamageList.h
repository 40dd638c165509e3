// The parts of the screen a frame draws again: a short list of rectangles. A rectangle that
// overlaps or nearly touches another is joined with it when their union wastes little; when
// the list is full the two whose union wastes least are joined. Two small changes far apart
// stay two small rectangles, so what lies between them is left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

class DamageList {
 public:
  static constexpr int kMaxRects = 8;

  // Empties the list for a screen of this size; rectangles are kept within it.
  void Reset(int screenWidth, int screenHeight);
  void Add(RectInt r);
  void AddAll() { Add({0, 0, width_, height_}); }
  bool empty() const { return rects_.empty(); }
  const std::vector<RectInt>& rects() const { return rects_; }
  // The pixels the rectangles cover (they never overlap).
  int64_t area() const;

 private:
  // r may be cut round a rectangle it grazes instead of joined with it, its pieces `cuts` deep.
  static constexpr int kCuts = 3;
  void Insert(RectInt r, int cuts);
  bool OverlapsAnother(const RectInt& r, size_t except) const;
  std::vector<RectInt> rects_;
  int width_ = 0, height_ = 0;
};

}  // namespace cb
