// The undo ring of the colouring page: copies of the paint target cut into 64×64 tiles, where a
// copy shares every tile the change before it left alone with the copy before. A stroke or a
// sticker then costs the few tiles it touched rather than a whole page, and ten steps of history
// fit in a fraction of ten pages. A tile of one colour is kept as that colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

class PageSnapshots {
 public:
  static constexpr int kTile = 64;

  PageSnapshots() = default;
  PageSnapshots(int width, int height, int slots);

  int slots() const { return static_cast<int>(slots_.size()); }
  bool empty() const { return slots_.empty(); }
  // Copies `page` (of the size the ring was made for) into `slot`. Only the rows the page says
  // changed since the last copy or restore are looked at; their tiles are compared with that
  // copy's and shared when equal.
  void Take(int slot, const cb::Texture& page);
  // Writes `slot` back into `page` and marks the rows it changed. When the page still holds what
  // the ring last copied or restored, only the tiles that differ are written. False (and the page
  // left alone) for a slot never taken or a page of another size.
  bool Restore(int slot, cb::Texture& page);
  // The pixel memory the ring holds, each shared tile counted once.
  size_t BytesHeld() const;
  // The most a Take of `page` now could add to that: every tile the page's changes since the
  // last copy or restore touched, copied whole (the whole page when those are not known).
  size_t MostAddedByTake(const cb::Texture& page) const;
  // Lets `slot` go (its tiles too, unless another slot shares them); Restore then refuses it.
  void Forget(int slot);
  bool Holds(int slot) const { return slot >= 0 && slot < slots() && !slots_[slot].empty(); }

 private:
  struct Tile {
    cb::Color32 uniform{};
    std::vector<cb::Color32> pixels;  // empty for a tile of one colour
  };
  using TilePtr = std::shared_ptr<const Tile>;
  using Snapshot = std::vector<TilePtr>;

  int TileWidth(int tx) const;
  int TileHeight(int ty) const;
  TilePtr CopyTile(const cb::Texture& page, int tx, int ty) const;
  bool SameAs(const Tile& tile, const cb::Texture& page, int tx, int ty) const;
  void WriteTile(const Tile& tile, cb::Texture& page, int tx, int ty) const;
  // The snapshot `page` was last copied into or restored from, when it is still this page; the
  // rows it changed since are [y0, y1).
  const Snapshot* KnownState(const cb::Texture& page, int& y0, int& y1) const;
  void Remember(int slot, const cb::Texture& page);

  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  std::vector<Snapshot> slots_;
  int known_ = -1;
  uint64_t knownSerial_ = 0, knownVersion_ = 0;
};
