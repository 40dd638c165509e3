// The cache of pre-sampled pictures: filled with the same span sampling the direct draw uses,
// bounded in bytes, least recently used entries evicted first.
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/render/Material.h"

namespace cb {

size_t PictureCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.serial * 0x9E3779B97F4A7C15ull ^ (k.version + 0x632BE59BD9B4E019ull);
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; h ^= h >> 29; };
  mix(k.u0); mix(k.du); mix(k.v0); mix(k.dv); mix(k.tint);
  mix(static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 32 | static_cast<uint32_t>(k.height));
  mix(static_cast<uint64_t>(k.filter) << 8 | k.wrap);
  return static_cast<size_t>(h);
}

const SampledPicture* PictureCache::Find(const Texture& source, FilterMode filter, WrapMode wrap, const SampledRect& r,
                                         Color32 tint) {
  if (r.width <= 0 || r.height <= 0) return nullptr;
  const size_t size = static_cast<size_t>(r.width) * r.height * sizeof(Color32);
  // A full-screen background of a tablet still fits; anything bigger is sampled as it is drawn.
  if (size > budget_ / 2) return nullptr;
  const Key key{source.serial(), source.version(), std::bit_cast<uint32_t>(r.u0), std::bit_cast<uint32_t>(r.du),
                std::bit_cast<uint32_t>(r.V(0)), std::bit_cast<uint32_t>(r.dv), std::bit_cast<uint32_t>(tint), r.width, r.height,
                static_cast<uint8_t>(filter), static_cast<uint8_t>(wrap)};
  ++tick_;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = tick_;
    return &it->second.picture;
  }
  if (seen_.find(key) == seen_.end()) {
    // Moving pictures leave a trail of placements met once; forget them now and then.
    if (seen_.size() > 1024) seen_.clear();
    seen_.emplace(key, tick_);
    return nullptr;
  }
  seen_.erase(key);

  // Rows sampled exactly as the draw's spans sample them.
  SampledPicture picture;
  picture.texels = std::make_unique<Texture>(r.width, r.height, "sampled");
  Texture& texels = *picture.texels;
  texels.filterMode = FilterMode::Point;
  picture.opaqueRuns.resize(static_cast<size_t>(r.height));
  bool opaque = true;
  for (int y = 0; y < r.height; ++y) {
    Color32* row = texels.row(y);
    const float v = r.V(y);
    for (int x = 0; x < r.width; x += kMaxSpanLength) {
      const int n = std::min(kMaxSpanLength, r.width - x);
      const Color32* p = SampleRun(source, filter, wrap, r.u0 + r.du * static_cast<float>(x), v, r.du, 0, n, row + x);
      if (p != row + x) std::memcpy(row + x, p, static_cast<size_t>(n) * sizeof(Color32));
    }
    if (!(tint == Color32{255, 255, 255, 255})) TintRow(row, row, r.width, tint);
    // The longest opaque run of the row.
    int best = 0, bestFrom = 0;
    for (int x = 0; x < r.width;) {
      if (row[x].a != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < r.width && row[x].a == 255) ++x;
      if (x - from > best) {
        best = x - from;
        bestFrom = from;
      }
    }
    opaque = opaque && best == r.width;
    picture.opaqueRuns[static_cast<size_t>(y)] = {static_cast<uint16_t>(bestFrom), static_cast<uint16_t>(bestFrom + best)};
  }
  picture.opaque = opaque;
  auto [it, added] = entries_.emplace(key, Entry{std::move(picture), tick_});
  bytes_ += size;
  Evict();
  // Evict keeps the newest entry: it is the one just added.
  return &it->second.picture;
}

void PictureCache::Evict() {
  while (bytes_ > budget_ && entries_.size() > 1) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    const Texture& texels = *oldest->second.picture.texels;
    bytes_ -= static_cast<size_t>(texels.width()) * texels.height() * sizeof(Color32);
    entries_.erase(oldest);
  }
}

void PictureCache::Clear() {
  entries_.clear();
  seen_.clear();
  bytes_ = 0;
}

}  // namespace cb
