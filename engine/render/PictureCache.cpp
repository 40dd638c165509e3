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

const Texture* PictureCache::Find(const Texture& source, FilterMode filter, WrapMode wrap, const SampledRect& r,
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
    return it->second.texels.get();
  }
  if (seen_.find(key) == seen_.end()) {
    // Moving pictures leave a trail of placements met once; forget them now and then.
    if (seen_.size() > 1024) seen_.clear();
    seen_.emplace(key, tick_);
    return nullptr;
  }
  seen_.erase(key);

  // Rows sampled exactly as the draw's spans sample them.
  auto texels = std::make_unique<Texture>(r.width, r.height, "sampled");
  texels->filterMode = FilterMode::Point;
  for (int y = 0; y < r.height; ++y) {
    Color32* row = texels->row(y);
    const float v = r.V(y);
    for (int x = 0; x < r.width; x += kMaxSpanLength) {
      const int n = std::min(kMaxSpanLength, r.width - x);
      const Color32* p = SampleRun(source, filter, wrap, r.u0 + r.du * static_cast<float>(x), v, r.du, 0, n, row + x);
      if (p != row + x) std::memcpy(row + x, p, static_cast<size_t>(n) * sizeof(Color32));
    }
    if (!(tint == Color32{255, 255, 255, 255})) TintRow(row, row, r.width, tint);
  }
  uint32_t alpha = 255;
  const Color32* all = texels->pixels();
  for (size_t i = 0, n = static_cast<size_t>(r.width) * r.height; i < n; ++i) alpha &= all[i].a;
  if (alpha == 255) texels->name = kOpaqueName;
  const Texture* result = texels.get();
  entries_.emplace(key, Entry{std::move(texels), tick_});
  bytes_ += size;
  Evict();
  return result;
}

void PictureCache::Evict() {
  while (bytes_ > budget_ && entries_.size() > 1) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    bytes_ -= static_cast<size_t>(oldest->second.texels->width()) * oldest->second.texels->height() * sizeof(Color32);
    entries_.erase(oldest);
  }
}

void PictureCache::Clear() {
  entries_.clear();
  seen_.clear();
  bytes_ = 0;
}

}  // namespace cb
