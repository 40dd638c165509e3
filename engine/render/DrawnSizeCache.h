// A texture drawn smaller than it is (a page on a small screen), kept at the size it is drawn:
// each stretched run of the target is sampled once and kept, row by row, and only the pieces of
// it whose texels changed since (the paint under the brush) are sampled again. Every kept pixel
// is the one the row sampler gives, so a draw reads the same either way. It holds the drawn
// pixels (fewer than the texture's own), and a few placements of a row while the view moves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RowSampler.h"
#include "engine/render/Texture.h"

namespace cb {

class DrawnSizeCache {
 public:
  // Pixels sampled again together: narrow, so a dab costs little more than itself.
  static constexpr int kPiece = 16;

  // Before a draw of `texture` (combined with `other`, or null): forgets what changed in either
  // since the last draw, everything when they are other textures.
  void Refresh(const Texture& texture, const Texture* other);
  // As sampler.Sample(texture, u, v, du, count, …) for the run of target row y starting at
  // column x, from what is kept where it still holds (a run the sampler does not stretch itself
  // is sampled into `scratch` as it is). The sampler is set up as for that call.
  // `opaque`, when given, tells whether every pixel returned has alpha 255.
  const Color32* Sample(RowSampler& sampler, const Texture& texture, int x, int y, float u, float v, float du,
                        int count, Color32* scratch, bool* opaque = nullptr);
  void Clear();
  size_t bytes() const { return bytes_; }

 private:
  struct Run {
    int x = 0, count = 0;
    float u = 0, v = 0, du = 0;
    int rowFrom = 0, rowTo = 0;  // texture rows it reads
    int64_t start = 0, step = 0; // its texture column at each pixel, 16.16
    double perStep = 0;          // 1 / step
    uint32_t stale = 0;          // bit i: piece i to sample again
    bool opaque = false;         // every kept pixel's alpha is 255
    std::vector<Color32> pixels;
  };
  // Marks the pieces that read texels inside any of `changes` to be sampled again.
  void Forget(const Texture& texture, const std::vector<RectInt>& changes);
  std::vector<std::vector<Run>> rows_;  // by target row
  struct Reads {
    int from = 0, to = 0;
  };
  std::vector<Reads> reads_;  // by target row: the texture rows its runs read
  std::vector<RectInt> changes_;
  uint64_t serial_ = 0, otherSerial_ = 0, version_ = 0, otherVersion_ = 0;
  size_t bytes_ = 0;
};

}  // namespace cb
