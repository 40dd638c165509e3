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
  Insert({x0, y0, x1 - x0, y1 - y0});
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
    Insert(joined);
  }
}

void DamageList::Insert(RectInt r) {
  // Joined with every rectangle it overlaps (the list stays without overlaps), and with close
  // neighbours when the union costs little more than the two.
  constexpr int kGap = 16;
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      const RectInt& other = rects_[i];
      const bool overlap = Near(r, other, 0);
      if (overlap || (Near(r, other, kGap) && Waste(r, other) * 4 <= Area(r) + Area(other))) {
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
