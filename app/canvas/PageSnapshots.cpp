/*
 * Keeps states of a page in numbered slots, each a grid of tiles that slots share by pointer where
 * the content stayed the same. One slot is remembered as the state the page last matched, along
 * with the texture's serial and version. Take and Restore start from that slot and the rows
 * changed since, so they copy or write little when little has changed. Both finish by remembering
 * the slot they used; with no usable base they handle every tile.
 */
#include "app/canvas/PageSnapshots.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

// Negative sizes count as zero. Tile counts round up, so a remainder at the right or bottom gets a
// smaller tile of its own, sized by TileWidth and TileHeight.
PageSnapshots::PageSnapshots(int width, int height, int slots)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cols_((width_ + kTile - 1) / kTile),
      rows_((height_ + kTile - 1) / kTile),
      slots_(static_cast<size_t>(std::max(slots, 0))) {}

int PageSnapshots::TileWidth(int tx) const { return std::min(kTile, width_ - tx * kTile); }
int PageSnapshots::TileHeight(int ty) const { return std::min(kTile, height_ - ty * kTile); }

// A tile of a single colour stores that colour and leaves pixels empty. The empty vector is the
// sign SameAs and WriteTile go by, so a mixed tile must always fill it.
PageSnapshots::TilePtr PageSnapshots::CopyTile(const cb::Texture& page, int tx, int ty) const {
  const int w = TileWidth(tx), h = TileHeight(ty), x0 = tx * kTile, y0 = ty * kTile;
  const cb::Color32 first = page.row(y0)[x0];
  bool uniform = true;
  for (int y = 0; y < h && uniform; ++y) {
    const cb::Color32* p = page.row(y0 + y) + x0;
    for (int x = 0; x < w; ++x)
      if (p[x] != first) {
        uniform = false;
        break;
      }
  }
  auto tile = std::make_shared<Tile>();
  tile->uniform = first;
  if (!uniform) {
    tile->pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(tile->pixels.data() + static_cast<size_t>(y) * w, page.row(y0 + y) + x0, w * sizeof(cb::Color32));
  }
  return tile;
}

// Rows are packed at the tile's own width, which is smaller at the right edge, so the stride is w
// and not kTile.
bool PageSnapshots::SameAs(const Tile& tile, const cb::Texture& page, int tx, int ty) const {
  const int w = TileWidth(tx), h = TileHeight(ty), x0 = tx * kTile, y0 = ty * kTile;
  for (int y = 0; y < h; ++y) {
    const cb::Color32* p = page.row(y0 + y) + x0;
    if (tile.pixels.empty()) {
      for (int x = 0; x < w; ++x)
        if (p[x] != tile.uniform) return false;
    } else if (std::memcmp(p, tile.pixels.data() + static_cast<size_t>(y) * w, w * sizeof(cb::Color32)) != 0) {
      return false;
    }
  }
  return true;
}

// Changes pixels without announcing them; Restore reports the written rows once, after the last
// tile.
void PageSnapshots::WriteTile(const Tile& tile, cb::Texture& page, int tx, int ty) const {
  const int w = TileWidth(tx), h = TileHeight(ty), x0 = tx * kTile, y0 = ty * kTile;
  for (int y = 0; y < h; ++y) {
    cb::Color32* p = page.row(y0 + y) + x0;
    if (tile.pixels.empty()) std::fill(p, p + w, tile.uniform);
    else std::memcpy(p, tile.pixels.data() + static_cast<size_t>(y) * w, w * sizeof(cb::Color32));
  }
}

// Returns null, with the whole page as the range, when no slot is known, the texture is another
// one or the slot is empty. If only the record of changes falls short, the slot is still returned
// but all rows count as changed, so its tiles can still be compared and shared.
const PageSnapshots::Snapshot* PageSnapshots::KnownState(const cb::Texture& page, int& y0, int& y1) const {
  y0 = 0;
  y1 = height_;
  if (known_ < 0 || page.serial() != knownSerial_ || slots_[known_].empty()) return nullptr;
  if (!page.ChangedRowsSince(knownVersion_, y0, y1)) {
    y0 = 0;
    y1 = height_;
  }
  return &slots_[known_];
}

// Call it after the page's own changes are marked, or the next call would take them for new ones.
void PageSnapshots::Remember(int slot, const cb::Texture& page) {
  known_ = slot;
  knownSerial_ = page.serial();
  knownVersion_ = page.version();
}

void PageSnapshots::Take(int slot, const cb::Texture& page) {
  if (slot < 0 || slot >= slots() || page.width() != width_ || page.height() != height_) return;
  int y0 = 0, y1 = height_;
  const Snapshot* base = KnownState(page, y0, y1);
  Snapshot& into = slots_[slot];
  // The slot's old tiles go first, so that they can be reused for the new ones.
  if (&into != base) into.clear();
  // Built aside because the slot may be its own base: its old tiles are still compared and shared
  // in the loop.
  Snapshot next(static_cast<size_t>(cols_) * rows_);
  for (int ty = 0; ty < rows_; ++ty) {
    const bool touched = ty * kTile < y1 && ty * kTile + TileHeight(ty) > y0;
    for (int tx = 0; tx < cols_; ++tx) {
      const size_t i = static_cast<size_t>(ty) * cols_ + tx;
      // The change record used here knows rows only, so in a touched row SameAs finds the tiles
      // that really differ. The others share the base's tile instead of a new copy.
      if (base && (!touched || SameAs(*(*base)[i], page, tx, ty))) next[i] = (*base)[i];
      else next[i] = CopyTile(page, tx, ty);
    }
  }
  into = std::move(next);
  Remember(slot, page);
}

bool PageSnapshots::Restore(int slot, cb::Texture& page) {
  if (slot < 0 || slot >= slots() || slots_[slot].empty() || page.width() != width_ || page.height() != height_)
    return false;
  int y0 = 0, y1 = height_;
  const Snapshot* base = KnownState(page, y0, y1);
  const Snapshot& from = slots_[slot];
  int written0 = height_, written1 = 0;
  for (int ty = 0; ty < rows_; ++ty) {
    const int top = ty * kTile, bottom = top + TileHeight(ty);
    const bool touched = top < y1 && bottom > y0;
    for (int tx = 0; tx < cols_; ++tx) {
      const size_t i = static_cast<size_t>(ty) * cols_ + tx;
      // Equal pointers prove equal content, and untouched rows prove the page still shows it; both
      // are needed to skip. In touched rows each tile is written without comparing.
      if (base && !touched && (*base)[i] == from[i]) continue;
      WriteTile(*from[i], page, tx, ty);
      written0 = std::min(written0, top);
      written1 = std::max(written1, bottom);
    }
  }
  // Without a base the whole page was rewritten. Otherwise one range from the first to the last
  // written row is marked, and none when nothing was written.
  if (!base) page.Apply();
  else if (written1 > written0) page.MarkChanged(written0, written1);
  Remember(slot, page);
  return true;
}

// Tiles that other slots share live on through their pointers. The known state is dropped with its
// slot, as there is nothing left to compare with.
void PageSnapshots::Forget(int slot) {
  if (!Holds(slot)) return;
  slots_[slot].clear();
  if (known_ == slot) known_ = -1;
}

// A tile shared by several slots is counted once; the grids of pointers are not counted.
size_t PageSnapshots::BytesHeld() const {
  std::unordered_set<const Tile*> seen;
  size_t bytes = 0;
  for (const Snapshot& s : slots_)
    for (const TilePtr& t : s)
      if (t && seen.insert(t.get()).second) bytes += sizeof(Tile) + t->pixels.size() * sizeof(cb::Color32);
  return bytes;
}

// An upper estimate: every tile a change rectangle touches counts as a full mixed copy, even if it
// is uniform, cut by the edge or unchanged after all. Without a base or a full list of changes,
// all tiles count. Memory freed by replacing a slot is not subtracted.
size_t PageSnapshots::MostAddedByTake(const cb::Texture& page) const {
  const size_t tile = sizeof(Tile) + static_cast<size_t>(kTile) * kTile * sizeof(cb::Color32);
  const size_t all = static_cast<size_t>(cols_) * rows_;
  int y0 = 0, y1 = 0;
  if (!KnownState(page, y0, y1)) return all * tile;
  // Flags rather than a running sum, so that overlapping rectangles count a tile once.
  std::vector<uint8_t> touched(all, 0);
  const bool known = page.ForEachChangeSince(knownVersion_, [&](cb::RectInt r) {
    const int tx0 = std::max(0, r.x / kTile), ty0 = std::max(0, r.y / kTile);
    const int tx1 = std::min(cols_, (r.x + r.width + kTile - 1) / kTile);
    const int ty1 = std::min(rows_, (r.y + r.height + kTile - 1) / kTile);
    for (int ty = ty0; ty < ty1; ++ty)
      for (int tx = tx0; tx < tx1; ++tx) touched[static_cast<size_t>(ty) * cols_ + tx] = 1;
  });
  if (!known) return all * tile;
  return static_cast<size_t>(std::count(touched.begin(), touched.end(), uint8_t{1})) * tile;
}
