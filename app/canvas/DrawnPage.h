// The colouring page kept at the size it is drawn. Where the page is stretched on the screen (a
// screen bigger or smaller than the page, the zoom), each span of the display is sampled from the
// paint and the outline once and kept, with the paint's twinkle marks in its alpha, until the
// paint or the outline changes under it: a frame in which only the glitter twinkles copies the
// kept pixels instead of stretching the page again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"

class DrawnPage {
 public:
  // Forgets the spans that the changes of `paint` and `outline` since the last call read (every
  // span for other textures or another target size).
  void Follow(const cb::Texture& paint, const cb::Texture* outline, int targetWidth, int targetHeight);
  // The pixels kept for this span, or null.
  const cb::Color32* Find(const cb::Span& s) const;
  // Room for this span's pixels, to be filled now; it replaces what the span's place held.
  // Null when the span falls outside the target.
  cb::Color32* Keep(const cb::Span& s, const cb::Texture& paint);
  // Lets everything go (the page is drawn 1:1 again).
  void Clear();
  bool empty() const { return rows_.empty(); }

 private:
  struct Piece {
    int x = 0, count = 0;
    float u = 0, du = 0, v = 0;
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;  // the texels it read, inclusive
  };
  struct Row {
    std::vector<Piece> pieces;
    int ty0 = 0, ty1 = -1;  // the texel rows its pieces read (at least)
    std::vector<cb::Color32> pixels;  // the target's width, once a piece is kept
  };
  void Forget(cb::RectInt texels);
  std::vector<Row> rows_;
  int width_ = 0, height_ = 0;
  uint64_t paintSerial_ = 0, paintVersion_ = 0, outlineSerial_ = 0, outlineVersion_ = 0;
};
