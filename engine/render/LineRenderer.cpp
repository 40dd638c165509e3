// Line drawing by distance. Each segment visits only its own band (its box reaches past its ends
// just far enough to fill the outer side of a bend, a whole radius at the caps) and records, per
// pixel, the nearest distance over all segments, so joins and caps come out round and overlaps
// of one line count once. The band is then shaded once through the style's profile.
//
// A layer keeps the light of settled lines in 16-bit sums (exact to add and take out again) and a
// saturated 8-bit copy that each frame adds to the target over the rows it covers.
#include "engine/render/LineRenderer.h"

#include <climits>
#include <cstring>

#include "engine/render/Blend.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cb {

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  Color c = Color::White();
  if (!colorKeys.empty()) {
    c = colorKeys.front().color;
    if (t >= colorKeys.back().time) {
      c = colorKeys.back().color;
    } else {
      for (size_t i = 1; i < colorKeys.size(); ++i) {
        const auto& a = colorKeys[i - 1];
        const auto& b = colorKeys[i];
        if (t <= b.time) {
          const float span = b.time - a.time;
          c = t <= a.time ? a.color : Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
          break;
        }
      }
    }
  }
  float alpha = 1;
  if (!alphaKeys.empty()) {
    alpha = alphaKeys.front().alpha;
    if (t >= alphaKeys.back().time) {
      alpha = alphaKeys.back().alpha;
    } else {
      for (size_t i = 1; i < alphaKeys.size(); ++i) {
        const auto& a = alphaKeys[i - 1];
        const auto& b = alphaKeys[i];
        if (t <= b.time) {
          const float span = b.time - a.time;
          alpha = t <= a.time ? a.alpha : Lerp(a.alpha, b.alpha, span > 0 ? (t - a.time) / span : 1);
          break;
        }
      }
    }
  }
  c.a = alphaKeys.empty() ? c.a : alpha;
  return c;
}

bool Gradient::operator==(const Gradient& o) const {
  if (colorKeys.size() != o.colorKeys.size() || alphaKeys.size() != o.alphaKeys.size()) return false;
  for (size_t i = 0; i < colorKeys.size(); ++i)
    if (!(colorKeys[i].color == o.colorKeys[i].color) || colorKeys[i].time != o.colorKeys[i].time) return false;
  for (size_t i = 0; i < alphaKeys.size(); ++i)
    if (alphaKeys[i].alpha != o.alphaKeys[i].alpha || alphaKeys[i].time != o.alphaKeys[i].time) return false;
  return true;
}

Color LineRenderer::ColorAt(float t) const {
  return useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t);
}

namespace line_raster {

constexpr int kProfileSize = 1024;  // bins of the squared distance

struct Seg {
  float ax, ay, ux, uy, len;  // start, unit direction, length (target pixels)
  float rA, rB;               // band half width at the ends
  float sA, sB;               // position along the whole line, 0..1
  float extA, extB;           // how far the box reaches past each end
};

}  // namespace line_raster

using line_raster::kProfileSize;
using line_raster::Seg;

// A line as the rasteriser sees it: segments in target pixels and its shading tables.
struct LineShape {
  std::vector<Seg> segs;
  std::vector<Vector2> points;  // scratch
  std::vector<float> lengths;   // scratch
  uint16_t profile[kProfileSize];  // strength 0..256 by squared distance share
  Color32 colors[256];             // colour by position along the line
  Color32 light[256];              // the same, times its alpha: the light it adds
};

namespace {

using Shape = LineShape;

// Strength across the band, by the squared share of the half width.
void BuildProfile(const LineStyle& style, float radius, uint16_t* out) {
  for (int i = 0; i < kProfileSize; ++i) {
    const float q = std::sqrt((i + 0.5f) / kProfileSize);
    float v;
    if (style.profile == LineProfile::Solid) {
      // One pixel of soft edge centred on the border; lines under a pixel wide fade.
      const float half = radius - 0.5f;
      v = Clamp01(radius * (1 - q)) * std::min(1.0f, 2 * half);
    } else {
      const float core = Clamp(style.core, 0, 0.999f);
      const float y = q <= core ? 0 : (q - core) / (1 - core);
      // Falls with zero slope into the edge: no ring where the light ends.
      v = style.intensity * (1 - y) * (1 - y) * (1 + 2 * y) * (1 - y * 0.5f);
    }
    out[i] = static_cast<uint16_t>(Clamp01(v) * 256 + 0.5f);
  }
}

// Builds the segments of `line` as `camera` sees it; false when it has no points.
bool BuildShape(const LineRenderer& line, const Camera& camera, const LineStyle& style, Shape& shape) {
  shape.segs.clear();
  const size_t n = line.positions.size();
  if (n == 0) return false;
  const float pixelsPerUnit = camera.pixelHeight() / (2 * camera.orthographicSize);
  auto& pts = shape.points;
  pts.clear();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 w = line.useWorldSpace ? line.positions[i] : line.transform().TransformPoint(line.positions[i]);
    const Vector2 p = camera.WorldToScreenPoint(w).xy();
    // Repeated points make no segment (every stroke starts with two equal ones).
    if (!pts.empty() && std::fabs(p.x - pts.back().x) < 1e-3f && std::fabs(p.y - pts.back().y) < 1e-3f) continue;
    pts.push_back(p);
  }
  auto& lens = shape.lengths;
  lens.assign(pts.size(), 0);
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) lens[i] = total += Vector2::Distance(pts[i - 1], pts[i]);
  const float pad = style.profile == LineProfile::Solid ? 0.5f : 0.0f;
  auto radius = [&](float s) {
    return std::max(0.0f, 0.5f * pixelsPerUnit * LerpUnclamped(line.startWidth, line.endWidth, s) * style.spread) + pad;
  };
  if (pts.size() == 1) {
    const float r = radius(0);
    shape.segs.push_back({pts[0].x, pts[0].y, 1, 0, 0, r, r, 0, 0, r, r});
  } else {
    for (size_t i = 1; i < pts.size(); ++i) {
      const float len = lens[i] - lens[i - 1];
      const float sA = total > 0 ? lens[i - 1] / total : 0, sB = total > 0 ? lens[i] / total : 0;
      const float rA = radius(sA), rB = radius(sB);
      shape.segs.push_back({pts[i - 1].x, pts[i - 1].y, (pts[i].x - pts[i - 1].x) / len, (pts[i].y - pts[i - 1].y) / len,
                            len, rA, rB, sA, sB, rA, rB});
    }
    // At a bend the outer side lies within r·sin(turn) past each end; a sharp turn needs all of r.
    for (size_t i = 0; i + 1 < shape.segs.size(); ++i) {
      Seg& a = shape.segs[i];
      Seg& b = shape.segs[i + 1];
      const float dot = a.ux * b.ux + a.uy * b.uy;
      const float cross = std::fabs(a.ux * b.uy - a.uy * b.ux);
      const float r = std::max(a.rB, b.rA);
      const float ext = dot <= 0 ? r : std::min(r, r * cross + 1);
      a.extB = ext;
      b.extA = ext;
    }
    // A square end stops at its last point, so a line continued by another from there meets
    // it edge to edge instead of under two overlapping caps.
    if (!line.capStart) shape.segs.front().extA = 0;
    if (!line.capEnd) shape.segs.back().extB = 0;
  }
  const float meanRadius = radius(0.5f);
  BuildProfile(style, meanRadius, shape.profile);
  for (int i = 0; i < 256; ++i) {
    const Color32 c = Color32::From(line.ColorAt(i / 255.0f));
    shape.colors[i] = c;
    shape.light[i] = {static_cast<uint8_t>(Div255(c.r * c.a)), static_cast<uint8_t>(Div255(c.g * c.a)),
                      static_cast<uint8_t>(Div255(c.b * c.a)), 0};
  }
  return true;
}

// The reach of a shape's segments, their bands and end caps included: minX > maxX when it has none.
struct Reach {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
};
Reach ReachOf(const Seg* first, const Seg* end) {
  Reach e;
  for (const Seg* it = first; it != end; ++it) {
    const Seg& s = *it;
    const float r = std::max(s.rA, s.rB);
    const float bx = s.ax + s.ux * s.len, by = s.ay + s.uy * s.len;
    const float reach = r + std::max(s.extA, s.extB);
    e.minX = std::min({e.minX, s.ax - reach, bx - reach});
    e.maxX = std::max({e.maxX, s.ax + reach, bx + reach});
    e.minY = std::min({e.minY, s.ay - reach, by - reach});
    e.maxY = std::max({e.maxY, s.ay + reach, by + reach});
  }
  return e;
}

Reach ReachOf(const Shape& shape) { return ReachOf(shape.segs.data(), shape.segs.data() + shape.segs.size()); }

// The target pixels some segments can light.
Rect Box(const Seg* first, const Seg* end) {
  const Reach e = ReachOf(first, end);
  if (e.minX > e.maxX) return {};
  return {e.minX - 1, e.minY - 1, e.maxX - e.minX + 3, e.maxY - e.minY + 3};
}

// Records the nearest distance of every segment's band into the field, within `area` (target
// pixels); false when none of it lies there. A pixel comes out the same whatever the area.
bool Rasterise(const Shape& shape, RectInt area, LineRenderer::Field& f) {
  const auto [minX, minY, maxX, maxY] = ReachOf(shape);
  const int x0 = std::max(area.x, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(area.x + area.width, static_cast<int>(std::ceil(maxX)) + 1);
  const int y0 = std::max(area.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(area.y + area.height, static_cast<int>(std::ceil(maxY)) + 1);
  if (x0 >= x1 || y0 >= y1) return false;
  f.x0 = x0;
  f.y0 = y0;
  f.w = x1 - x0;
  f.h = y1 - y0;
  const size_t need = static_cast<size_t>(f.w) * f.h;
  if (f.q2.size() < need) {
    f.q2.resize(need, 1.0f);
    f.along.resize(need, 0.0f);
  }
  if (f.spanX0.size() < static_cast<size_t>(f.h)) {
    f.spanX0.resize(static_cast<size_t>(f.h));
    f.spanX1.resize(static_cast<size_t>(f.h));
  }
  std::fill_n(f.spanX0.begin(), f.h, INT_MAX);
  std::fill_n(f.spanX1.begin(), f.h, INT_MIN);
  f.rowMin = INT_MAX;
  f.rowMax = INT_MIN;

  for (const Seg& s : shape.segs) {
    const float r = std::max(s.rA, s.rB);
    const float amin = -s.extA, amax = s.len + s.extB;
    const float bx = s.ax + s.ux * s.len, by = s.ay + s.uy * s.len;
    const float reachY = r + std::max(s.extA, s.extB);
    // Segments wholly beside the area (a part of the screen drawn again) cost nothing.
    if (std::max(s.ax, bx) + reachY < x0 || std::min(s.ax, bx) - reachY > x1) continue;
    const int ry0 = std::max(y0, static_cast<int>(std::floor(std::min(s.ay, by) - reachY)));
    const int ry1 = std::min(y1 - 1, static_cast<int>(std::ceil(std::max(s.ay, by) + reachY)));
    const bool sameWidth = s.rA == s.rB;
    const float invR2 = sameWidth && s.rA > 0 ? 1.0f / (s.rA * s.rA) : 0.0f;
    const float invLen = s.len > 0 ? 1.0f / s.len : 0.0f;
    const float dr = s.rB - s.rA, ds = s.sB - s.sA;
    for (int y = ry0; y <= ry1; ++y) {
      const float ry = y + 0.5f - s.ay;
      // The pixel centres X of this row inside the box: along in [amin, amax], across in [-r, r].
      float lo = -1e30f, hi = 1e30f;
      const float ca = ry * s.uy;
      if (std::fabs(s.ux) > 1e-6f) {
        float a = (amin - ca) / s.ux, b = (amax - ca) / s.ux;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
      } else if (ca < amin || ca > amax) {
        continue;
      }
      const float cp = ry * s.ux;
      if (std::fabs(s.uy) > 1e-6f) {
        float a = (cp - r) / s.uy, b = (cp + r) / s.uy;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
      } else if (std::fabs(cp) > r) {
        continue;
      }
      int px0 = static_cast<int>(std::ceil(s.ax + lo - 0.5f));
      int px1 = static_cast<int>(std::floor(s.ax + hi - 0.5f)) + 1;
      px0 = std::max(px0, x0);
      px1 = std::min(px1, x1);
      if (px0 >= px1) continue;
      const int row = y - y0;
      float* __restrict q2 = f.q2.data() + static_cast<size_t>(row) * f.w - x0;
      float* __restrict along = f.along.data() + static_cast<size_t>(row) * f.w - x0;
      int x = px0;
      const float ulx = s.ux * s.len, uly = s.uy * s.len;
#if defined(__SSE2__)
      if (sameWidth) {
        // Four pixels at a time: the same arithmetic as the loop below, step for step, so a
        // pixel comes out the same whichever of the two reaches it.
        const __m128i step = _mm_setr_epi32(0, 1, 2, 3);
        const __m128 half = _mm_set1_ps(0.5f), vax = _mm_set1_ps(s.ax), vux = _mm_set1_ps(s.ux), vuy = _mm_set1_ps(s.uy);
        const __m128 vry = _mm_set1_ps(ry), vinvLen = _mm_set1_ps(invLen), zero = _mm_setzero_ps(),
                     one = _mm_set1_ps(1.0f);
        const __m128 vulx = _mm_set1_ps(ulx), vuly = _mm_set1_ps(uly), vinvR2 = _mm_set1_ps(invR2);
        const __m128 vsA = _mm_set1_ps(s.sA), vds = _mm_set1_ps(ds), ryuy = _mm_mul_ps(vry, vuy);
        for (; x + 4 <= px1; x += 4) {
          const __m128 px = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), step)), half), vax);
          __m128 t = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(px, vux), ryuy), vinvLen);
          t = _mm_min_ps(_mm_max_ps(t, zero), one);
          const __m128 ex = _mm_sub_ps(px, _mm_mul_ps(vulx, t)), ey = _mm_sub_ps(vry, _mm_mul_ps(vuly, t));
          const __m128 q = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey)), vinvR2);
          const __m128 old = _mm_loadu_ps(q2 + x);
          const __m128 closer = _mm_cmplt_ps(q, old);
          _mm_storeu_ps(q2 + x, _mm_min_ps(q, old));
          const __m128 a = _mm_add_ps(vsA, _mm_mul_ps(vds, t)), oldA = _mm_loadu_ps(along + x);
          _mm_storeu_ps(along + x, _mm_or_ps(_mm_and_ps(closer, a), _mm_andnot_ps(closer, oldA)));
        }
      }
#endif
      for (; x < px1; ++x) {
        const float px = (static_cast<float>(x) + 0.5f) - s.ax;
        const float t = Clamp01((px * s.ux + ry * s.uy) * invLen);
        const float ex = px - ulx * t, ey = ry - uly * t;
        const float d2 = ex * ex + ey * ey;
        float q;
        if (sameWidth) {
          q = d2 * invR2;
        } else {
          const float rr = s.rA + dr * t;
          q = rr > 0 ? d2 / (rr * rr) : 1.0f;
        }
        if (q < q2[x]) {
          q2[x] = q;
          along[x] = s.sA + ds * t;
        }
      }
      f.spanX0[row] = std::min(f.spanX0[row], px0);
      f.spanX1[row] = std::max(f.spanX1[row], px1);
      f.rowMin = std::min(f.rowMin, row);
      f.rowMax = std::max(f.rowMax, row);
    }
  }
  return f.rowMin <= f.rowMax;
}

// Visits each lit pixel of the field once, as runs of one row: fn(y, x, count, strength[],
// along[]), and leaves the field clean for the next line.
template <class Fn>
void ShadeField(const Shape& shape, LineRenderer::Field& f, Fn&& fn) {
  uint16_t strength[kMaxSpanLength];
  uint8_t alongIndex[kMaxSpanLength];
  for (int row = f.rowMin; row <= f.rowMax; ++row) {
    const int sx0 = f.spanX0[row], sx1 = f.spanX1[row];
    if (sx0 >= sx1) continue;
    float* q2 = f.q2.data() + static_cast<size_t>(row) * f.w - f.x0;
    const float* along = f.along.data() + static_cast<size_t>(row) * f.w - f.x0;
    const int y = row + f.y0;
    int count = 0, runX = sx0;
    auto pixel = [&](int x) {
      const float q = q2[x];
      q2[x] = 1.0f;
      const uint16_t v = q < 1.0f ? shape.profile[static_cast<int>(q * kProfileSize)] : 0;
      if (v == 0) {
        if (count) fn(y, runX, count, strength, alongIndex);
        count = 0;
        return;
      }
      if (count == kMaxSpanLength) {
        fn(y, runX, count, strength, alongIndex);
        count = 0;
      }
      if (count == 0) runX = x;
      strength[count] = v;
      alongIndex[count] = static_cast<uint8_t>(Clamp01(along[x]) * 255.0f + 0.5f);
      ++count;
    };
    int x = sx0;
#if defined(__SSE2__)
    // A row's span runs from the line's leftmost to its rightmost pixel; a stroke that winds
    // leaves much of it dark. Four dark pixels (still 1, nothing to reset) are passed at once.
    const __m128 one = _mm_set1_ps(1.0f);
    for (; x + 4 <= sx1; x += 4) {
      if (_mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(q2 + x), one)) == 0) {
        if (count) fn(y, runX, count, strength, alongIndex);
        count = 0;
        continue;
      }
      for (int k = 0; k < 4; ++k) pixel(x + k);
    }
#endif
    for (; x < sx1; ++x) pixel(x);
    if (count) fn(y, runX, count, strength, alongIndex);
  }
}

// The light one pixel of a line adds, per channel: colour × alpha × strength. Both the layer's
// sums and the direct path use it, so kept and live lines add exactly the same.
inline void Light(const Color32& premultiplied, uint32_t strength, uint32_t out[3]) {
  out[0] = (premultiplied.r * strength + 128) >> 8;
  out[1] = (premultiplied.g * strength + 128) >> 8;
  out[2] = (premultiplied.b * strength + 128) >> 8;
}

void AddLight(const Shape& shape, LineRenderer::Field& f, RenderTexture& target, RectInt clip) {
  ShadeField(shape, f, [&](int y, int x, int count, const uint16_t* strength, const uint8_t* along) {
    if (y < clip.y || y >= clip.y + clip.height) return;
    const int from = std::max(0, clip.x - x), to = std::min(count, clip.x + clip.width - x);
    Color32* row = target.row(y) + x;
    for (int i = from; i < to; ++i) {
      uint32_t l[3];
      Light(shape.light[along[i]], strength[i], l);
      row[i].r = static_cast<uint8_t>(std::min(255u, row[i].r + l[0]));
      row[i].g = static_cast<uint8_t>(std::min(255u, row[i].g + l[1]));
      row[i].b = static_cast<uint8_t>(std::min(255u, row[i].b + l[2]));
    }
  });
}

}  // namespace

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::Draw(Camera& camera, RenderTexture& target) {
  if (!shape_) shape_ = std::make_unique<Shape>();
  Shape& shape = *shape_;
  if (!BuildShape(*this, camera, style, shape)) return;
  if (!Rasterise(shape, {0, 0, target.width(), target.height()}, field_)) return;

  Shader* shader = nullptr;
  if (material) {
    DrawContext context{&target, target.width(), target.height(), nullptr};
    material->shader().Bind(*material, context);
    shader = &material->shader();
  }
  SpanBuffer out, shaded;
  ShadeField(shape, field_, [&](int y, int x, int count, const uint16_t* strength, const uint8_t* along) {
    Color32* row = target.row(y);
    const Color32* materialPixels = nullptr;
    if (shader) {
      Span s;
      s.x = x;
      s.y = y;
      s.count = count;
      s.u = along[0] / 255.0f;
      s.v = 0.5f;
      s.dest = row + x;
      s.out = shaded;
      shader->ShadeSpan(s);
      materialPixels = s.ready ? s.ready : shaded.data();
    }
    for (int i = 0; i < count; ++i) {
      Color32 c = shape.colors[along[i]];
      if (shader) {
        const Color32 m = materialPixels[i];
        c = {static_cast<uint8_t>(Div255(c.r * m.r)), static_cast<uint8_t>(Div255(c.g * m.g)),
             static_cast<uint8_t>(Div255(c.b * m.b)), static_cast<uint8_t>(Div255(c.a * m.a))};
      }
      c.a = static_cast<uint8_t>((c.a * strength[i] + 128) >> 8);
      out[i] = c;
    }
    BlendRow(row + x, out, count, blendMode);
  });
}

void LineRenderer::OnDisable() {
  if (LineLayer* layer = keptBy_.get()) layer->Release(*this);
  keptBy_ = nullptr;
  RendererComponent::OnDisable();
}

// ---------------------------------------------------------------------------------------------

struct LineLayer::Impl {
  // The view the kept pixels were made for.
  int w = 0, h = 0;
  Vector3 cameraPosition;
  float cameraSize = 0, cameraAspect = 0;
  Ref<Camera> camera;

  // Zero pages from the system: rows no line reaches are never touched, so a page opens without
  // clearing a screen's worth of sums.
  std::vector<uint16_t, ZeroedAllocator<uint16_t>> sums;  // three per pixel
  std::vector<Color32, ZeroedAllocator<Color32>> lit;     // the sums saturated, alpha 0
  std::vector<int> rowX0, rowX1;  // per row, the pixels any kept line has touched
  int rowMin = INT_MAX, rowMax = INT_MIN;
  bool overflow = false;  // a sum hit its top: taking light out is no longer exact
  bool rebuild = false;

  std::vector<Ref<LineRenderer>> kept;  // may hold lines since released or gone
  size_t keptCount = 0;
  std::vector<std::unique_ptr<Shape>> released;  // light to take out at the next draw
  // The shapes of the lines kept last, as they were kept: a line that changes after it was
  // kept (a finger that rested, then moves on) has its old light taken out without a rebuild.
  static constexpr size_t kRecent = 8;
  std::vector<std::pair<Ref<LineRenderer>, std::unique_ptr<Shape>>> recent;
  std::unique_ptr<Shape> TakeRecent(LineRenderer* line) {
    for (auto it = recent.begin(); it != recent.end(); ++it)
      if (it->first.get() == line) {
        std::unique_ptr<Shape> shape = std::move(it->second);
        recent.erase(it);
        return shape;
      }
    return nullptr;
  }
  void Remember(LineRenderer* line, const Shape& shape) {
    if (recent.size() == kRecent) recent.erase(recent.begin());
    recent.emplace_back(line, std::make_unique<Shape>(shape));
  }
  // The line joining the kept pixels, a band of rows a frame so that no one frame pays for a
  // whole line: its light in rows [settleFrom, settleTo) is in the sums, the rest still drawn.
  static constexpr int64_t kSettlePixels = int64_t{1} << 18;  // of its box, a frame
  Ref<LineRenderer> settling;
  std::unique_ptr<Shape> settlingShape;
  uint64_t settlingSignature = 0;
  int settleFrom = 0, settleTo = 0, settleEnd = 0, settleWidth = 0;
  void StopSettling() {
    settling = nullptr;
    settlingShape.reset();
  }
  std::vector<LineRenderer*> current;
  std::vector<GameObject*> walk;
  uint32_t frame = 0;
  uint32_t view = 0;  // counts changes of the view: lines' marks are made for one
  int64_t preparedFrame = -1;  // the engine frame the lines were last gone through
  Ref<Camera> preparedFor;
  Shape shape;
  LineRenderer::Field field;

  void Reset(int width, int height) {
    w = width;
    h = height;
    sums = decltype(sums)(static_cast<size_t>(w) * h * 3);
    lit = decltype(lit)(static_cast<size_t>(w) * h);
    rowX0.assign(static_cast<size_t>(h), INT_MAX);
    rowX1.assign(static_cast<size_t>(h), INT_MIN);
    rowMin = INT_MAX;
    rowMax = INT_MIN;
    overflow = false;
  }

  // Adds (sign +1) or takes out (−1) one line's light, in the rows [y0, y1).
  void Accumulate(const Shape& s, int sign, int y0 = 0, int y1 = INT_MAX) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, h);
    if (y0 >= y1 || !Rasterise(s, {0, y0, w, y1 - y0}, field)) return;
    ShadeField(s, field, [&](int y, int x, int count, const uint16_t* strength, const uint8_t* along) {
      uint16_t* sum = sums.data() + (static_cast<size_t>(y) * w + x) * 3;
      Color32* out = lit.data() + static_cast<size_t>(y) * w + x;
      for (int i = 0; i < count; ++i, sum += 3) {
        uint32_t l[3];
        Light(s.light[along[i]], strength[i], l);
        for (int c = 0; c < 3; ++c) {
          int32_t v = static_cast<int32_t>(sum[c]) + sign * static_cast<int32_t>(l[c]);
          if (v > 65535) {
            v = 65535;
            overflow = true;
          }
          sum[c] = static_cast<uint16_t>(std::max(0, v));
        }
        out[i] = {static_cast<uint8_t>(std::min<uint32_t>(255, sum[0])), static_cast<uint8_t>(std::min<uint32_t>(255, sum[1])),
                  static_cast<uint8_t>(std::min<uint32_t>(255, sum[2])), 0};
      }
      if (sign > 0) {
        rowX0[y] = std::min(rowX0[y], x);
        rowX1[y] = std::max(rowX1[y], x + count);
        rowMin = std::min(rowMin, y);
        rowMax = std::max(rowMax, y);
      }
    });
  }

  void Composite(RenderTexture& target, RectInt clip) {
    for (int y = std::max(rowMin, clip.y); y <= rowMax && y < std::min(target.height(), clip.y + clip.height); ++y) {
      const int x0 = std::max(rowX0[y], clip.x), x1 = std::min({rowX1[y], target.width(), clip.x + clip.width});
      if (x0 >= x1) continue;
      Color32* dst = target.row(y) + x0;
      const Color32* src = lit.data() + static_cast<size_t>(y) * w + x0;
      const int n = x1 - x0;
      int i = 0;
#if defined(__SSE2__)
      for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(a, b));
      }
#endif
      for (; i < n; ++i) {
        dst[i].r = static_cast<uint8_t>(std::min(255, dst[i].r + src[i].r));
        dst[i].g = static_cast<uint8_t>(std::min(255, dst[i].g + src[i].g));
        dst[i].b = static_cast<uint8_t>(std::min(255, dst[i].b + src[i].b));
      }
    }
  }
};

namespace {

struct Hasher {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  void operator()(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; i += 4) {
      uint32_t v = 0;
      std::memcpy(&v, p + i, std::min<size_t>(4, size - i));
      h = (h ^ v) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 29;
    }
  }
};

// A line's colours: its gradient's keys, or its two ends.
void HashColours(Hasher& mix, const LineRenderer& line) {
  if (line.useGradient) {
    for (const auto& k : line.colorGradient.colorKeys) mix(&k, sizeof k);
    for (const auto& k : line.colorGradient.alphaKeys) mix(&k, sizeof k);
  } else {
    mix(&line.startColor, sizeof(Color));
    mix(&line.endColor, sizeof(Color));
  }
}

// What a kept line is checked by each frame: its point count and ends, widths, colours and
// layer. (Changing a kept line's middle points alone is not seen; lines only grow at the end.)
uint64_t Signature(const LineRenderer& line) {
  Hasher mix;
  uint64_t& h = mix.h;
  const size_t n = line.positions.size();
  mix(&n, sizeof n);
  if (n) {
    mix(&line.positions.front(), sizeof(Vector3));
    mix(&line.positions.back(), sizeof(Vector3));
    mix(&line.positions[n / 2], sizeof(Vector3));
  }
  const float widths[2] = {line.startWidth, line.endWidth};
  mix(widths, sizeof widths);
  const int flags[5] = {line.useGradient, line.useWorldSpace, line.gameObject().layer, line.capStart, line.capEnd};
  mix(flags, sizeof flags);
  HashColours(mix, line);
  if (!line.useWorldSpace) {
    const Vector3 p = line.transform().position();
    mix(&p, sizeof p);
  }
  return h;
}

// A line's marks for the walk of the screen: its segments a few at a time, each piece with what
// it draws and where. A growing line changes only its last pieces, so only around its end is
// drawn again. Positions along the line count only when its colour changes along it (a
// gradient moves along the whole line as it grows).
constexpr size_t kSegmentsAMark = 6;
void MarkPieces(const LineRenderer& line, const Shape& shape, const LineStyle& style,
                std::vector<LineMark>& marks) {
  Hasher look;
  look(&style, sizeof style);
  const int settings[2] = {line.useGradient, static_cast<int>(line.blendMode)};
  look(settings, sizeof settings);
  const bool alongCounts = line.useGradient || !(line.startColor == line.endColor);
  HashColours(look, line);
  look(shape.profile, sizeof shape.profile);
  const size_t n = shape.segs.size();
  for (size_t i = 0; i < n; i += kSegmentsAMark) {
    const Seg* first = shape.segs.data() + i;
    const Seg* end = shape.segs.data() + std::min(n, i + kSegmentsAMark);
    Hasher piece = look;
    for (const Seg* s = first; s != end; ++s) {
      const float geometry[9] = {s->ax, s->ay, s->ux, s->uy, s->len, s->rA, s->rB, s->extA, s->extB};
      piece(geometry, sizeof geometry);
      if (alongCounts) {
        const float along[2] = {s->sA, s->sB};
        piece(along, sizeof along);
      }
    }
    marks.push_back({piece.h, Box(first, end)});
  }
}

}  // namespace

LineLayer::LineLayer() = default;
LineLayer::~LineLayer() = default;

LineLayer::Impl& LineLayer::impl() {
  if (!impl_) impl_ = std::make_unique<Impl>();
  return *impl_;
}

size_t LineLayer::keptCount() const { return impl_ ? impl_->keptCount : 0; }

const LineStyle* LineLayer::StyleOf(int layer) const {
  for (const auto& s : styles)
    if (s.layer == layer) return &s.style;
  return nullptr;
}

void LineLayer::Release(LineRenderer& line) {
  Impl& I = impl();
  if (line.keptBy_.get() != this) return;
  line.keptBy_ = nullptr;
  --I.keptCount;
  if (std::unique_ptr<Shape> old = I.TakeRecent(&line)) {
    I.released.push_back(std::move(old));
    return;
  }
  // Most of the page going (a clear, leaving the scene): making the pixels again from what is
  // left is cheaper than taking each line out.
  if (I.rebuild || I.released.size() + 1 > I.keptCount) {
    I.rebuild = true;
    I.released.clear();
    return;
  }
  Camera* camera = I.camera.get();
  const LineStyle* style = StyleOf(line.gameObject().layer);
  auto shape = std::make_unique<Shape>();
  if (!camera || !style || !BuildShape(line, *camera, *style, *shape)) {
    I.rebuild = true;
    return;
  }
  I.released.push_back(std::move(shape));
}

void LineLayer::Prepare(Camera& camera, RenderTexture& target) {
  Impl& I = impl();
  // Once a frame, whether the walk of the screen or the drawing comes first, and however many
  // parts of the screen are drawn.
  const int64_t now = engine().time.frameCount();
  if (I.preparedFrame == now && I.preparedFor.get() == &camera) return;
  I.preparedFrame = now;
  I.preparedFor = &camera;
  ++I.frame;

  // Kept pixels belong to one view of one target size.
  const Vector3 cp = camera.transform().position();
  if (I.w != target.width() || I.h != target.height() || !(I.cameraPosition == cp) ||
      I.cameraSize != camera.orthographicSize || I.cameraAspect != camera.aspect() || I.camera.get() != &camera) {
    if (I.w != target.width() || I.h != target.height()) I.Reset(target.width(), target.height());
    I.cameraPosition = cp;
    I.cameraSize = camera.orthographicSize;
    I.cameraAspect = camera.aspect();
    I.camera = &camera;
    I.rebuild = true;
    ++I.view;
  }

  // Every line to draw this frame.
  I.current.clear();
  if (GameObject* top = root.get()) {
    auto& stack = I.walk;
    stack.assign(1, top);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      if (StyleOf(o->layer))
        if (auto* line = o->GetComponent<LineRenderer>(); line && line->enabled()) I.current.push_back(line);
      for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    }
  }
  size_t keptSeen = 0;
  for (LineRenderer* line : I.current) {
    if (line->seenBy_ != this) {
      line->seenBy_ = this;
      line->stableFrames_ = 0;
      line->signature_ = 0;
    }
    line->seenFrame_ = I.frame;
    const uint64_t signature = Signature(*line);
    const bool kept = line->keptBy_.get() == this;
    if (kept && signature != line->signature_) {
      // A kept line changed: take its old light out, or make the pixels again when its old
      // shape is no longer known.
      line->keptBy_ = nullptr;
      --I.keptCount;
      if (std::unique_ptr<Shape> old = I.TakeRecent(line)) {
        I.released.push_back(std::move(old));
      } else {
        I.rebuild = true;
      }
      line->stableFrames_ = 0;
    } else if (kept) {
      ++keptSeen;
    } else {
      line->stableFrames_ = signature == line->signature_ ? line->stableFrames_ + 1 : 0;
    }
    line->signature_ = signature;
  }
  // Kept lines no longer drawn here (moved away, onto another layer) though not disabled.
  if (keptSeen != I.keptCount) {
    for (Ref<LineRenderer>& ref : I.kept) {
      LineRenderer* line = ref.get();
      if (line && line->keptBy_.get() == this && line->seenFrame_ != I.frame) {
        line->keptBy_ = nullptr;
        --I.keptCount;
        I.rebuild = true;
      }
    }
  }
  if (I.kept.size() > 2 * I.keptCount + 64) {
    std::erase_if(I.kept, [this](const Ref<LineRenderer>& r) { return !r.get() || r->keptBy_.get() != this; });
  }

  // The line being settled that changed or went: its light so far out again.
  if (I.settlingShape) {
    LineRenderer* line = I.settling.get();
    if (!line || line->seenFrame_ != I.frame || line->signature_ != I.settlingSignature) {
      if (I.overflow) I.rebuild = true;
      else I.Accumulate(*I.settlingShape, -1, I.settleFrom, I.settleTo);
      I.StopSettling();
    }
  }

  // Taking light out line by line, unless making the pixels again is cheaper or the sums
  // overflowed.
  if (!I.released.empty() && (I.overflow || I.released.size() > I.keptCount)) I.rebuild = true;
  if (I.rebuild) {
    ++rebuilds_;
    I.recent.clear();
    I.StopSettling();
    I.Reset(target.width(), target.height());
    for (LineRenderer* line : I.current)
      if (line->keptBy_.get() == this && BuildShape(*line, camera, *StyleOf(line->gameObject().layer), I.shape))
        I.Accumulate(I.shape, +1);
  } else {
    for (const auto& shape : I.released) I.Accumulate(*shape, -1);
  }
  I.released.clear();
  I.rebuild = false;

  // Lines that settled join the kept pixels, one at a time, a band of rows a frame.
  auto keep = [&](LineRenderer* line) {
    line->keptBy_ = this;
    ++I.keptCount;
    I.kept.emplace_back(line);
  };
  // The next line to settle, when there is one.
  auto next = [&] {
    for (LineRenderer* line : I.current) {
      if (line->keptBy_.get() == this || line->stableFrames_ < settleFrames) continue;
      if (!BuildShape(*line, camera, *StyleOf(line->gameObject().layer), I.shape)) {
        keep(line);  // nothing to draw
        continue;
      }
      const Reach e = ReachOf(I.shape);
      I.settling = line;
      I.settlingShape = std::make_unique<Shape>(I.shape);
      I.settlingSignature = line->signature_;
      I.settleFrom = I.settleTo = std::clamp(static_cast<int>(std::floor(e.minY)), 0, I.h);
      I.settleEnd = std::clamp(static_cast<int>(std::ceil(e.maxY)) + 1, I.settleFrom, I.h);
      I.settleWidth = std::clamp(static_cast<int>(e.maxX - e.minX) + 2, 1, std::max(1, I.w));
      return true;
    }
    return false;
  };
  for (int64_t budget = Impl::kSettlePixels; budget > 0;) {
    if (!I.settlingShape && !next()) break;
    const int rows = static_cast<int>(std::max<int64_t>(16, budget / I.settleWidth));
    const int to = std::min(I.settleEnd, I.settleTo + rows);
    I.Accumulate(*I.settlingShape, +1, I.settleTo, to);
    budget -= static_cast<int64_t>(to - I.settleTo) * I.settleWidth;
    I.settleTo = to;
    if (I.settleTo >= I.settleEnd) {
      LineRenderer* line = I.settling.get();
      keep(line);
      I.Remember(line, *I.settlingShape);
      I.StopSettling();
    }
  }

  // Each line's marks on the target, for the walk of the screen.
  for (LineRenderer* line : I.current) {
    if (line->marksSignature_ == line->signature_ && line->marksFrom_ == this && line->marksView_ == I.view) continue;
    line->marksSignature_ = line->signature_;
    line->marksFrom_ = this;
    line->marksView_ = I.view;
    line->marks_.clear();
    const LineStyle& style = *StyleOf(line->gameObject().layer);
    if (BuildShape(*line, camera, style, I.shape)) MarkPieces(*line, I.shape, style, line->marks_);
  }
}

bool LineLayer::Describe(Camera& camera, RenderTexture& target) {
  Prepare(camera, target);
  Renderer& renderer = GetRenderer(engine());
  Impl& I = impl();
  // The view the lines are drawn for, then each line piece by piece. Whether a line is kept
  // does not count: light only adds, and saturating sums of light come out the same in any
  // order and grouping, so a line looks the same kept or drawn.
  renderer.ProbeValue(I.cameraPosition);
  renderer.ProbeValue(I.cameraSize);
  renderer.ProbeValue(I.cameraAspect);
  renderer.ProbeValue(target.width());
  renderer.ProbeValue(target.height());
  for (LineRenderer* line : I.current)
    for (const LineMark& mark : line->marks_) {
      renderer.ProbeValue(mark.hash);
      renderer.ProbeMark(mark.box);
    }
  return true;
}

void LineLayer::Draw(Camera& camera, RenderTexture& target) {
  Prepare(camera, target);
  Impl& I = impl();
  // When the renderer draws only part of the screen, only that part.
  RectInt clip{0, 0, target.width(), target.height()};
  if (Rect part; &target == &GetRenderer(engine()).screen() && GetRenderer(engine()).ScreenPart(part))
    clip = {static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.width), static_cast<int>(part.height)};
  I.Composite(target, clip);
  for (LineRenderer* line : I.current) {
    if (line->keptBy_.get() == this) continue;
    RectInt area = clip;
    if (line == I.settling.get() && I.settlingShape) {
      // Its rows below settleTo are in the kept pixels already.
      const int y1 = area.y + area.height;
      area.y = std::max(area.y, I.settleTo);
      area.height = std::max(0, y1 - area.y);
    }
    if (area.height > 0 && BuildShape(*line, camera, *StyleOf(line->gameObject().layer), I.shape) &&
        Rasterise(I.shape, area, I.field))
      AddLight(I.shape, I.field, target, area);
  }
}

}  // namespace cb
