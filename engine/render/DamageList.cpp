#include "engine/render/DamageList.h"

#include <algorithm>

namespace cb {

namespace {

int64_t Area(const RectInt& r) { return static_cast<int64_t>(r.width) * r.height; }

RectInt Union(const RectInt& a, const RectInt& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a and b overlap or lie within `gap` pixels of each other.
bool Near(const RectInt& a, const RectInt& b, int gap) {
  return a.x - gap < b.x + b.width && b.x - gap < a.x + a.width && a.y - gap < b.y + b.height &&
         b.y - gap < a.y + a.height;
}

// Pixels their union covers that neither does (an upper bound when they overlap).
int64_t Waste(const RectInt& a, const RectInt& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

}  // namespace

void DamageList::Reset(int screenWidth, int screenHeight) {
  rects_.clear();
  rects_.reserve(kMaxRects + 1);
  width_ = screenWidth;
  height_ = screenHeight;
}

void DamageList::Add(RectInt r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.width, width_), y1 = std::min(r.y + r.height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  Insert({x0, y0, x1 - x0, y1 - y0}, kCuts);
  while (static_cast<int>(rects_.size()) > kMaxRects) {
    // Too many: the pair whose union wastes least becomes one.
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j)
        if (const int64_t w = Waste(rects_[i], rects_[j]); w < best) {
          best = w;
          bi = i;
          bj = j;
        }
    const RectInt joined = Union(rects_[bi], rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
    Insert(joined, 0);
  }
}

bool DamageList::OverlapsAnother(const RectInt& r, size_t except) const {
  for (size_t i = 0; i < rects_.size(); ++i)
    if (i != except && Near(r, rects_[i], 0)) return true;
  return false;
}

void DamageList::Insert(RectInt r, int cuts) {
  // Joined with every rectangle it overlaps (the list stays without overlaps), and with close
  // neighbours when the union costs little more than the two. One that only grazes another (the
  // pieces of a frame round a picture, each with a pixel to spare) is cut to what lies outside
  // it instead, when their union would cover much that neither does; the pieces in turn a few
  // times at most.
  constexpr int kGap = 16;
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      const RectInt& other = rects_[i];
      const bool overlap = Near(r, other, 0);
      if (overlap && cuts > 0 && Waste(r, other) > Area(r) + Area(other)) {
        // What lies outside the other: the rows below and above it with what is beside it in its
        // rows, or the columns left and right of it with what is below and above it there;
        // whichever keeps more in one piece.
        const RectInt o = other;
        const int rx1 = r.x + r.width, ry1 = r.y + r.height, ox1 = o.x + o.width, oy1 = o.y + o.height;
        const int my0 = std::max(r.y, o.y), my1 = std::min(ry1, oy1);
        const int mx0 = std::max(r.x, o.x), mx1 = std::min(rx1, ox1);
        const RectInt rows[4] = {{r.x, r.y, r.width, o.y - r.y},
                                 {r.x, oy1, r.width, ry1 - oy1},
                                 {r.x, my0, o.x - r.x, my1 - my0},
                                 {ox1, my0, rx1 - ox1, my1 - my0}};
        const RectInt columns[4] = {{r.x, r.y, o.x - r.x, r.height},
                                    {ox1, r.y, rx1 - ox1, r.height},
                                    {mx0, r.y, mx1 - mx0, o.y - r.y},
                                    {mx0, oy1, mx1 - mx0, ry1 - oy1}};
        auto largest = [](const RectInt* p) {
          int64_t best = 0;
          for (int k = 0; k < 4; ++k)
            if (p[k].width > 0 && p[k].height > 0) best = std::max(best, Area(p[k]));
          return best;
        };
        const RectInt* pieces = largest(rows) >= largest(columns) ? rows : columns;
        for (int k = 0; k < 4; ++k)
          if (pieces[k].width > 0 && pieces[k].height > 0) Insert(pieces[k], cuts - 1);
        return;
      }
      // (A neighbour is not joined when their union would reach over a third rectangle.)
      if (overlap || (Near(r, other, kGap) && Waste(r, other) * 4 <= Area(r) + Area(other) &&
                      !OverlapsAnother(Union(r, other), i))) {
        r = Union(r, other);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
  }
  rects_.push_back(r);
}

int64_t DamageList::area() const {
  int64_t total = 0;
  for (const RectInt& r : rects_) total += Area(r);
  return total;
}

}  // namespace cb
