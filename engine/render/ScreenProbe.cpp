#include "engine/render/ScreenProbe.h"

#include <algorithm>
#include <cmath>

namespace cb {

void ScreenProbe::Begin(int screenWidth, int screenHeight) {
  current_ ^= 1;
  Walk& w = now();
  w.valid = false;
  w.level = 0;
  w.records.clear();
  w.textures.clear();
  hash_ = kBasis;
  unknown_ = false;
  pendingShape_ = false;
  width_ = screenWidth;
  height_ = screenHeight;
}

void ScreenProbe::BeginShape(uint64_t shapeHash, const Placement& placement) {
  pending_ = {};
  pending_.hasShape = true;
  pending_.shapeHash = shapeHash;
  pending_.placement = placement;
  pending_.texturesBegin = static_cast<uint32_t>(now().textures.size());
  pendingShape_ = true;
}

void ScreenProbe::AddShapeTexture(const TexturePtr& texture) {
  if (!pendingShape_) return;
  now().textures.emplace_back(texture, texture->version());
  ++pending_.texturesCount;
}

void ScreenProbe::Mark(const Rect& area) {
  // A pixel to spare on each side for the filtering at the edges.
  const int x0 = std::clamp(static_cast<int>(std::floor(area.x)) - 1, 0, width_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(area.xMax())) + 1, x0, width_);
  const int y0 = std::clamp(static_cast<int>(std::floor(area.y)) - 1, 0, height_);
  const int y1 = std::clamp(static_cast<int>(std::ceil(area.yMax())) + 1, y0, height_);
  Record r = pendingShape_ ? pending_ : Record{};
  r.hash = Take();
  r.rect = {x0, y0, x1 - x0, y1 - y0};
  now().records.push_back(r);
  pendingShape_ = false;
}

bool ScreenProbe::End() {
  // Anything hashed but not marked as a draw of its own counts for the whole screen.
  Walk& w = now();
  w.level ^= Take() * 0x9E3779B97F4A7C15ull;
  w.valid = !unknown_;
  return w.valid;
}

void ScreenProbe::Forget() {
  for (Walk& w : walks_) {
    w.valid = false;
    w.records.clear();
    w.textures.clear();
  }
}

bool ScreenProbe::Compare(DamageList& damage) const {
  const Walk &a = now(), &b = last();
  if (!a.valid || !b.valid || a.level != b.level || a.records.size() != b.records.size()) return false;
  for (size_t i = 0; i < a.records.size(); ++i) {
    const Record &r = a.records[i], &then = b.records[i];
    if (r.hash == then.hash && r.rect == then.rect) continue;
    if (ChangedTextureParts(r, then, damage)) continue;
    damage.Add(r.rect);
    damage.Add(then.rect);
  }
  return true;
}

bool ScreenProbe::ChangedTextureParts(const Record& r, const Record& then, DamageList& damage) const {
  // The same upright quad in the same place; only the contents of its textures changed.
  if (!r.hasShape || !then.hasShape || r.shapeHash != then.shapeHash || !(r.rect == then.rect) ||
      r.texturesCount != then.texturesCount)
    return false;
  const Placement& p = r.placement;
  if (p.u1 == p.u0 || p.v1 == p.v0) return false;
  const Walk &a = now(), &b = last();
  for (uint32_t k = 0; k < r.texturesCount; ++k) {
    const auto& [texture, version] = a.textures[r.texturesBegin + k];
    const auto& [before, beforeVersion] = b.textures[then.texturesBegin + k];
    if (texture != before) return false;
    if (version == beforeVersion) continue;
    // Texture space to screen pixels through the quad's u and v, with a texel and two pixels to
    // spare for the filtering between texels.
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float perU = (p.x1 - p.x0) / (p.u1 - p.u0), perV = (p.y1 - p.y0) / (p.v1 - p.v0);
    const float spareX = std::fabs(perU) / w + 2, spareY = std::fabs(perV) / h + 2;
    const RectInt& box = r.rect;
    const bool known = texture->ForEachChangeSince(beforeVersion, [&](RectInt c) {
      const float xa = p.x0 + (c.x / w - p.u0) * perU, xb = p.x0 + ((c.x + c.width) / w - p.u0) * perU;
      const float ya = p.y0 + (c.y / h - p.v0) * perV, yb = p.y0 + ((c.y + c.height) / h - p.v0) * perV;
      const int x0 = std::max(box.x, static_cast<int>(std::floor(std::min(xa, xb) - spareX)));
      const int x1 = std::min(box.x + box.width, static_cast<int>(std::ceil(std::max(xa, xb) + spareX)));
      const int y0 = std::max(box.y, static_cast<int>(std::floor(std::min(ya, yb) - spareY)));
      const int y1 = std::min(box.y + box.height, static_cast<int>(std::ceil(std::max(ya, yb) + spareY)));
      if (x0 < x1 && y0 < y1) damage.Add({x0, y0, x1 - x0, y1 - y0});
    });
    if (!known) return false;
  }
  return true;
}

}  // namespace cb
