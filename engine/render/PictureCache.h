// Pictures that stay where they are, drawn at another size than their texture's (almost every
// picture of the interface), are sampled once at the size they are drawn and then copied 1:1
// on whole pixels. An entry holds exactly the texels the sampled draw would have produced, so
// the picture on screen is the same either way. A placement is kept only from its second use:
// a picture that moves or scales from frame to frame keeps the sampled path.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace cb {

// How a sampled rectangle reads its texture, in the rasteriser's own terms: u at the centre of
// its first pixel and its step a pixel; v of target row y is vMin + (y + 0.5 - ry) · dv; the
// rectangle starts at target row y0 and is width × height pixels.
struct SampledRect {
  float u0 = 0, du = 0;
  float vMin = 0, ry = 0, dv = 0;
  int y0 = 0;
  int width = 0, height = 0;
  float V(int row) const { return vMin + (static_cast<float>(y0 + row) + 0.5f - ry) * dv; }
};

// A picture sampled at its drawn size, and where it is opaque: drawn "over", those texels are
// copied rather than blended.
struct SampledPicture {
  std::unique_ptr<Texture> texels;
  // Per row, the longest run of opaque texels [from, to) (from == to: none).
  std::vector<std::pair<uint16_t, uint16_t>> opaqueRuns;
  bool opaque = false;  // every texel
};

class PictureCache {
 public:
  explicit PictureCache(size_t byteBudget = size_t{64} << 20) : budget_(byteBudget) {}

  // The pre-sampled picture for this draw (width × height texels, 1:1 with the target's pixels,
  // already times `tint` as the default material tints), or null when this placement is new or
  // not worth keeping.
  const SampledPicture* Find(const Texture& source, FilterMode filter, WrapMode wrap, const SampledRect& rect,
                             Color32 tint = {255, 255, 255, 255});
  void Clear();
  // A new bound in bytes (the least recently used entries go at once when it is lower).
  void SetBudget(size_t byteBudget) {
    budget_ = byteBudget;
    Evict();
  }
  size_t budget() const { return budget_; }
  size_t bytes() const { return bytes_; }
  size_t entryCount() const { return entries_.size(); }

 private:
  struct Key {
    uint64_t serial, version;
    uint32_t u0, du, v0, dv, tint;
    int width, height;
    uint8_t filter, wrap;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SampledPicture picture;
    uint64_t lastUse = 0;
  };
  void Evict();

  size_t budget_;
  size_t bytes_ = 0;
  uint64_t tick_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<Key, uint64_t, KeyHash> seen_;  // placements met once, not yet kept
};

}  // namespace cb
