// Where the glitter on the page can twinkle: for each tile of the paint, which twinkle groups its
// glitter holds, kept up to date from the paint's own record of what changed. A twinkle step
// then marks only the tiles whose glitter changes brightness, so the display is drawn again
// there alone (the display's "_Shimmer" is a quiet parameter, see Material.h). The marks go on
// a texture of the paint's size that the display holds but never reads, not on the paint: what
// was sampled from the paint (the page kept at its drawn size) stays good.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

class GlitterTwinkle {
 public:
  static constexpr int kTile = 64;

  // Marks on `marks` (the paint's size) the tiles whose glitter looks different at shimmer `to`
  // than at `from` (in the step each tile's band shows, see DisplayShader).
  void Step(const cb::Texture& paint, cb::Texture& marks, float from, float to);
  // Tiles that hold some glitter (for tests).
  int GlitterTiles() const;

 private:
  // Brings the groups of the tiles the paint changed in up to date.
  void Refresh(const cb::Texture& paint);
  void Scan(const cb::Texture& paint, int tx0, int ty0, int tx1, int ty1);
  uint64_t serial_ = 0, version_ = 0;
  int cols_ = 0, rows_ = 0;
  std::vector<uint8_t> groups_;  // bit g-1: group g is in the tile
  // Rectangles of changed tiles being gathered (kept to be reused).
  struct Run {
    int x0, x1, y0, y1;
  };
  std::vector<Run> open_, row_, done_;
};
