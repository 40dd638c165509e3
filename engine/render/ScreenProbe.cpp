#include "engine/render/ScreenProbe.h"

#include <algorithm>
#include <cmath>

namespace cb {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

}  // namespace

void ScreenProbe::Begin(int screenWidth, int screenHeight) {
  current_ ^= 1;
  Walk& w = now();
  w.valid = false;
  w.level = 0;
  w.records.clear();
  w.textures.clear();
  w.groups.clear();
  hash_ = kBasis;
  unknown_ = false;
  pendingShape_ = false;
  solid_ = false;
  group_ = -1;
  width_ = screenWidth;
  height_ = screenHeight;
}

void ScreenProbe::BeginGroup(const void* id, RectInt clip, int x, int y) {
  Walk& w = now();
  w.groups.push_back({id, clip, x, y, w.records.size(), w.records.size()});
  group_ = static_cast<int>(w.groups.size()) - 1;
}

void ScreenProbe::BeginSeal() {
  outerHash_ = Take();
  outerUnknown_ = unknown_;
  unknown_ = false;
  sealHash_ = kBasis;
  sealing_ = true;
}

bool ScreenProbe::EndSeal(uint64_t& hash) {
  // What was hashed after the last draw belongs to the sealed picture too.
  sealHash_ = Mix(sealHash_, Take());
  hash = sealHash_;
  const bool known = !unknown_;
  sealing_ = false;
  // Something the seal could not describe leaves the walk around it undescribed too.
  unknown_ = outerUnknown_ || !known;
  hash_ = outerHash_;
  return known;
}

void ScreenProbe::BeginShape(uint64_t shapeHash, const Placement& placement) {
  if (sealing_) return;  // sealed draws count whole, their textures' contents with them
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
  const bool solid = solid_;
  const bool shaped = pendingShape_;
  solid_ = false;
  pendingShape_ = false;
  const uint64_t hash = Take();
  if (sealing_) {
    // Every draw counts, wherever it lands: the picture is not limited to the screen.
    sealHash_ = Mix(sealHash_, hash);
    return;
  }
  if (area.width <= 0 || area.height <= 0) return;
  // A pixel to spare on each side for the filtering at the edges.
  const int x0 = std::clamp(static_cast<int>(std::floor(area.x)) - 1, 0, width_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(area.xMax())) + 1, x0, width_);
  const int y0 = std::clamp(static_cast<int>(std::floor(area.y)) - 1, 0, height_);
  const int y1 = std::clamp(static_cast<int>(std::ceil(area.yMax())) + 1, y0, height_);
  if (x0 >= x1 || y0 >= y1) {
    // Off the screen: nothing of it can show. Its textures are not followed either.
    if (shaped) now().textures.resize(pending_.texturesBegin);
    return;
  }
  Record r = shaped ? pending_ : Record{};
  r.hash = hash;
  r.rect = {x0, y0, x1 - x0, y1 - y0};
  r.solid = solid;
  Walk& w = now();
  r.group = group_;
  w.records.push_back(r);
  if (group_ >= 0) w.groups[static_cast<size_t>(group_)].end = w.records.size();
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
    w.groups.clear();
    w.textures.clear();
  }
}

namespace {

bool Overlaps(const RectInt& a, const RectInt& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const RectInt& outer, const RectInt& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

RectInt Moved(RectInt r, int dx, int dy) { return {r.x + dx, r.y + dy, r.width, r.height}; }

RectInt Within(const RectInt& r, const RectInt& clip) {
  const int x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
  const int x1 = std::min(r.x + r.width, clip.x + clip.width), y1 = std::min(r.y + r.height, clip.y + clip.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

int ScreenProbe::MovingGroup(int& dx, int& dy, int& lastIndex) const {
  const Walk &a = now(), &b = last();
  // The backing the group is seen over: the last draw before it that reaches into its clip.
  auto backing = [](const Walk& w, const Group& g) -> const Record* {
    for (size_t i = g.first; i-- > 0;)
      if (Overlaps(w.records[i].rect, g.clip)) return &w.records[i];
    return nullptr;
  };
  for (size_t i = 0; i < a.groups.size(); ++i) {
    const Group& g = a.groups[i];
    for (size_t j = 0; j < b.groups.size(); ++j) {
      const Group& h = b.groups[j];
      if (h.id != g.id) continue;
      if (!(h.clip == g.clip) || (h.x == g.x && h.y == g.y)) break;
      const int mx = g.x - h.x, my = g.y - h.y;
      if (std::abs(mx) >= g.clip.width || std::abs(my) >= g.clip.height) break;
      // Moving pixels over anything but one plain colour would move it too.
      const Record *under = backing(a, g), *before = backing(b, h);
      if (!under || !before || !under->solid || !before->solid || under->hash != before->hash ||
          !Contains(under->rect, g.clip) || !Contains(before->rect, h.clip))
        break;
      dx = mx;
      dy = my;
      lastIndex = static_cast<int>(j);
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool ScreenProbe::Compare(DamageList& damage, Shift& shift) const {
  const Walk &a = now(), &b = last();
  shift = {};
  if (!a.valid || !b.valid || a.level != b.level) return false;
  int dx = 0, dy = 0, lastMoving = -1;
  const int moving = MovingGroup(dx, dy, lastMoving);
  const RectInt clip = moving >= 0 ? a.groups[static_cast<size_t>(moving)].clip : RectInt{};
  const size_t groupFirst = moving >= 0 ? a.groups[static_cast<size_t>(moving)].first : 0;
  const size_t lastGroupFirst = moving >= 0 ? b.groups[static_cast<size_t>(lastMoving)].first : 0;

  // What lines a draw up with its counterpart: what it draws but for its textures' contents,
  // its group and, unless its group moves its pixels, where the group stands.
  auto key = [&](const Walk& w, const Record& r, int movingIndex) {
    uint64_t k = r.hasShape ? r.shapeHash : r.hash;
    if (r.group >= 0) {
      const Group& g = w.groups[static_cast<size_t>(r.group)];
      k = Mix(k, reinterpret_cast<uintptr_t>(g.id));
      if (r.group != movingIndex) k = Mix(Mix(k, static_cast<uint32_t>(g.x)), static_cast<uint32_t>(g.y));
    }
    return k;
  };
  // With pixels moved: whatever lies over the moving group inside its clip was moved with them,
  // so it is drawn again where it was taken to and where it is now.
  auto over = [&](const Record& r, bool isNow, size_t index) {
    if (moving < 0) return;
    const bool inGroup = isNow ? r.group == moving : r.group == lastMoving;
    const bool under = isNow ? index < groupFirst : index < lastGroupFirst;
    if (inGroup || under) return;
    if (isNow) damage.Add(Within(r.rect, clip));
    else damage.Add(Within(Moved(r.rect, dx, dy), clip));
  };
  auto added = [&](const Record& r, size_t i) {
    damage.Add(r.rect);
    over(r, true, i);
  };
  auto removed = [&](const Record& t, size_t j) {
    damage.Add(t.rect);
    if (moving >= 0 && t.group == lastMoving) damage.Add(Within(Moved(t.rect, dx, dy), clip));
    over(t, false, j);
  };
  auto matched = [&](const Record& r, size_t i, const Record& t, size_t j) {
    over(r, true, i);
    over(t, false, j);
    if (moving >= 0 && r.group == moving) {
      // Moved with the pixels; only a change of what its textures hold is drawn again.
      if (r.hash != t.hash) {
        damage.Add(r.rect);
        damage.Add(Within(Moved(t.rect, dx, dy), clip));
      }
      return;
    }
    if (r.hash == t.hash && r.rect == t.rect) return;
    if (ChangedTextureParts(r, t, damage)) return;
    damage.Add(r.rect);
    damage.Add(t.rect);
  };

  // The two walks lined up: a draw that matches neither its counterpart nor one a few places on
  // came or went.
  constexpr size_t kLookAhead = 16;
  const size_t na = a.records.size(), nb = b.records.size();
  size_t i = 0, j = 0;
  while (i < na || j < nb) {
    if (i < na && j < nb) {
      const uint64_t ka = key(a, a.records[i], moving), kb = key(b, b.records[j], lastMoving);
      if (ka == kb) {
        matched(a.records[i], i, b.records[j], j);
        ++i;
        ++j;
        continue;
      }
      size_t skipB = 0, skipA = 0;
      for (size_t k = 1; k <= kLookAhead && !skipB && j + k < nb; ++k)
        if (key(b, b.records[j + k], lastMoving) == ka) skipB = k;
      for (size_t k = 1; k <= kLookAhead && !skipA && i + k < na; ++k)
        if (key(a, a.records[i + k], moving) == kb) skipA = k;
      if (skipB && (!skipA || skipB <= skipA)) {
        for (size_t k = 0; k < skipB; ++k) removed(b.records[j + k], j + k);
        j += skipB;
      } else if (skipA) {
        for (size_t k = 0; k < skipA; ++k) added(a.records[i + k], i + k);
        i += skipA;
      } else {
        removed(b.records[j], j);
        added(a.records[i], i);
        ++i;
        ++j;
      }
    } else if (i < na) {
      added(a.records[i], i);
      ++i;
    } else {
      removed(b.records[j], j);
      ++j;
    }
  }
  if (moving >= 0) {
    // What comes into view.
    shift = {clip, dx, dy};
    if (dy > 0) damage.Add({clip.x, clip.y, clip.width, dy});
    if (dy < 0) damage.Add({clip.x, clip.y + clip.height + dy, clip.width, -dy});
    if (dx > 0) damage.Add({clip.x, clip.y, dx, clip.height});
    if (dx < 0) damage.Add({clip.x + clip.width + dx, clip.y, -dx, clip.height});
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
    // Only the pixels the quad itself covers can change (the rasteriser's rule: pixel centres
    // inside it), not the spare pixel around its record: a picture that replaces what is under
    // it then still covers the whole part drawn again.
    const int qx0 = static_cast<int>(std::ceil(std::min(p.x0, p.x1) - 0.5f));
    const int qx1 = static_cast<int>(std::ceil(std::max(p.x0, p.x1) - 0.5f));
    const int qy0 = static_cast<int>(std::ceil(std::min(p.y0, p.y1) - 0.5f));
    const int qy1 = static_cast<int>(std::ceil(std::max(p.y0, p.y1) - 0.5f));
    const int bx0 = std::max(r.rect.x, qx0), by0 = std::max(r.rect.y, qy0);
    const RectInt box{bx0, by0, std::min(r.rect.x + r.rect.width, qx1) - bx0, std::min(r.rect.y + r.rect.height, qy1) - by0};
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
