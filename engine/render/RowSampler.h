// Bilinear sampling of a stretch, one source row at a time: each source row is interpolated
// along x once and kept while the rows below it are drawn, so stretching a texture over a
// target reads each source row about once instead of twice per target pixel. The results are
// those of SampleRun, texel for texel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace cb {

class RowSampler {
 public:
  // As SampleRun(texture, u, v, du, 0, count, scratch) with the texture's own filter and wrap.
  // Keeps rows of the texture between calls: call Reset when its pixels may have changed.
  const Color32* Sample(const Texture& texture, float u, float v, float du, int count, Color32* scratch);
  // Whether Sample stretches this run itself (else it reads it as SampleRun does).
  bool Stretches(const Texture& texture, float u, float v, float du) const;
  // Of a run that Stretches: only its pixels [from, to), into out[from, to), each the very pixel
  // Sample gives there (a part of a run kept elsewhere can be sampled again alone).
  void SamplePart(const Texture& texture, float u, float v, float du, int from, int to, Color32* out);
  // Where a stretched run starts in the texture (16.16: x and y of its first pixel's texel
  // position, x's step a pixel); its pixel i reads columns (x + i·sx) >> 16 and one on, rows
  // y >> 16 and one on, clamped to the texture.
  struct Start {
    int64_t x, y, sx;
  };
  static Start StartOf(const Texture& texture, float u, float v, float du);
  void Reset() {
    for (Row& r : rows_) r.texture = 0;
  }
  // Samples the byte-wise minimum of the texture and `other` (the same size) instead of the
  // texture alone: the two are combined a source row at a time before the stretch, which is
  // half the work of stretching both (and, where they differ sharply, a hair softer). Null: off.
  void SetMinimumWith(const Texture* other) {
    minWith_ = other;
    Reset();
  }

 private:
  struct Row {
    uint64_t texture = 0;  // serial; 0 for none
    int source = 0, count = 0;
    int64_t x0 = 0, step = 0;
    uint64_t lastUse = 0;
    std::vector<Color32> texels;
  };
  // Where each target column reads: the left texel of its pair and the right one's weight, made
  // once per run shape instead of once per source row.
  struct Columns {
    int width = 0, count = -1;
    int64_t x0 = 0, step = 0;
    uint64_t lastUse = 0;
    int first = 0, last = 0;       // texels any pair reads
    std::vector<int32_t> texel;    // left texel of each pair (the right is the next one)
    std::vector<uint16_t> weight;  // twice the right texel's weight (0..512), in four lanes a column
  };
  const Columns& ColumnsFor(int width, int64_t x0, int64_t step, int count);
  const Color32* Interpolated(const Texture& t, int sourceRow, int64_t x0, int64_t step, int count);
  // The stretch of `count` pixels from 16.16 position (x, y), stepping sx along the row.
  const Color32* Stretch(const Texture& t, int64_t x, int64_t y, int64_t sx, int count, Color32* scratch);
  // Two source rows for each piece of the widest rows (a 2160-pixel tablet row comes in five).
  static constexpr int kRows = 16;
  Row rows_[kRows];
  const Texture* minWith_ = nullptr;
  std::vector<Color32> combined_;
  // A wide span comes in pieces, a few run shapes a row.
  static constexpr int kColumnSets = 8;
  Columns columns_[kColumnSets];
  uint64_t tick_ = 0;
};

}  // namespace cb
