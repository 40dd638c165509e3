/*
 * Caches pixels of the stretched page by target row, each piece keyed by the exact span it was
 * sampled for. Follow has to come before Find and Keep, since it sizes the rows to the target and
 * drops pieces whose source changed. When Find misses, Keep records the span with the box of
 * texels it reads and hands out room to fill. Later changes of the paint are tested against that
 * box.
 */
#include "app/canvas/DrawnPage.h"

#include <algorithm>
#include <cmath>

void DrawnPage::Clear() {
  rows_.clear();
  rows_.shrink_to_fit();
  paintSerial_ = outlineSerial_ = 0;
}

void DrawnPage::Follow(const cb::Texture& paint, const cb::Texture* outline, int targetWidth, int targetHeight) {
  const uint64_t outlineSerial = outline ? outline->serial() : 0, outlineVersion = outline ? outline->version() : 0;
  // Another outline version drops every piece, while paint changes are replayed below rectangle by
  // rectangle.
  bool known = !rows_.empty() && paint.serial() == paintSerial_ && outlineSerial == outlineSerial_ &&
               outlineVersion == outlineVersion_ && targetWidth == width_ && targetHeight == height_;
  if (known && paint.version() != paintVersion_)
    known = paint.ForEachChangeSince(paintVersion_, [this](cb::RectInt r) { Forget(r); });
  if (!known) {
    // Keep sizes only an empty pixel buffer, so buffers of another width must go; at the same
    // width they are reused.
    if (targetWidth != width_) rows_.clear();
    for (Row& row : rows_) row.pieces.clear();
    width_ = targetWidth;
    height_ = targetHeight;
    rows_.resize(static_cast<size_t>(std::max(0, targetHeight)));
  }
  paintSerial_ = paint.serial();
  paintVersion_ = paint.version();
  outlineSerial_ = outlineSerial;
  outlineVersion_ = outlineVersion;
}

void DrawnPage::Forget(cb::RectInt c) {
  const int cx1 = c.x + c.width - 1, cy1 = c.y + c.height - 1;
  // A stroke marks many small rectangles a frame: most rows are passed over on their rows alone.
  for (Row& row : rows_)
    if (!row.pieces.empty() && row.ty0 <= cy1 && row.ty1 >= c.y)
      std::erase_if(row.pieces, [&](const Piece& p) { return p.ty0 <= cy1 && p.ty1 >= c.y && p.tx0 <= cx1 && p.tx1 >= c.x; });
}

const cb::Color32* DrawnPage::Find(const cb::Span& s) const {
  if (s.y < 0 || s.y >= static_cast<int>(rows_.size())) return nullptr;
  const Row& row = rows_[static_cast<size_t>(s.y)];
  for (const Piece& p : row.pieces)
    if (p.x == s.x && p.count == s.count && p.u == s.u && p.du == s.du && p.v == s.v) return row.pixels.data() + s.x;
  return nullptr;
}

cb::Color32* DrawnPage::Keep(const cb::Span& s, const cb::Texture& paint) {
  if (s.y < 0 || s.y >= static_cast<int>(rows_.size()) || s.x < 0 || s.x + s.count > width_) return nullptr;
  Row& row = rows_[static_cast<size_t>(s.y)];
  if (row.pixels.empty()) row.pixels.resize(static_cast<size_t>(width_));
  const int x1 = s.x + s.count;
  // Pieces of a row share one buffer, so any that overlap the new span are about to be
  // overwritten.
  std::erase_if(row.pieces, [&](const Piece& p) { return p.x < x1 && p.x + p.count > s.x; });
  // The texels the bilinear samples read, with one to spare on each side.
  const float w = static_cast<float>(paint.width()), h = static_cast<float>(paint.height());
  const float ua = s.u, ub = s.u + s.du * static_cast<float>(s.count - 1);
  Piece p;
  p.x = s.x;
  p.count = s.count;
  p.u = s.u;
  p.du = s.du;
  p.v = s.v;
  // With w = 64 and u from 0.25 to 0.5, the samples sit at 15.5 and 31.5, giving texels 14 to 33.
  p.tx0 = static_cast<int>(std::floor(std::min(ua, ub) * w - 0.5f)) - 1;
  p.tx1 = static_cast<int>(std::floor(std::max(ua, ub) * w - 0.5f)) + 2;
  p.ty0 = static_cast<int>(std::floor(s.v * h - 0.5f)) - 1;
  p.ty1 = p.ty0 + 3;
  if (row.pieces.empty()) {
    row.ty0 = p.ty0;
    row.ty1 = p.ty1;
  }
  // Erasing pieces never narrows this range; too wide costs Forget a look, too narrow would keep
  // stale pixels.
  row.ty0 = std::min(row.ty0, p.ty0);
  row.ty1 = std::max(row.ty1, p.ty1);
  row.pieces.push_back(p);
  return row.pixels.data() + s.x;
}
