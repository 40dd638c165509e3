// Line drawing by distance: each row of the line's bounding box gathers, per pixel, the best
// coverage over all segments (a capsule each, so joins and caps come out round), then shades the
// covered runs once. Taking the maximum rather than summing keeps joins from blending twice.
#include "engine/render/LineRenderer.h"

#include "engine/render/Blend.h"
#include "engine/render/Camera.h"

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

Color LineRenderer::ColorAt(float t) const {
  return useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t);
}

void LineRenderer::Draw(Camera& camera, RenderTexture& target) {
  const size_t n = positions.size();
  if (n == 0) return;
  const float pixelsPerUnit = camera.pixelHeight() / (2 * camera.orthographicSize);

  // Segments in target pixels, with their share of the line's length.
  segments_.clear();
  float total = 0;
  Vector2 prev;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 w = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
    const Vector2 p = camera.WorldToScreenPoint(w).xy();
    if (i > 0) {
      const float len = Vector2::Distance(prev, p);
      segments_.push_back({prev.x, prev.y, p.x, p.y, 0, 0, total, total + len});
      total += len;
    }
    prev = p;
  }
  if (segments_.empty()) segments_.push_back({prev.x, prev.y, prev.x, prev.y, 0, 0, 0, 0});
  float maxHalf = 0;
  for (auto& s : segments_) {
    s.sA = total > 0 ? s.sA / total : 0;
    s.sB = total > 0 ? s.sB / total : 0;
    s.hwA = 0.5f * pixelsPerUnit * LerpUnclamped(startWidth, endWidth, s.sA);
    s.hwB = 0.5f * pixelsPerUnit * LerpUnclamped(startWidth, endWidth, s.sB);
    maxHalf = std::max({maxHalf, s.hwA, s.hwB});
  }

  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (auto& s : segments_) {
    minX = std::min({minX, s.ax, s.bx});
    maxX = std::max({maxX, s.ax, s.bx});
    minY = std::min({minY, s.ay, s.by});
    maxY = std::max({maxY, s.ay, s.by});
  }
  const float pad = maxHalf + 1;
  const int bx0 = std::max(0, static_cast<int>(std::floor(minX - pad)));
  const int bx1 = std::min(target.width(), static_cast<int>(std::ceil(maxX + pad)) + 1);
  const int by0 = std::max(0, static_cast<int>(std::floor(minY - pad)));
  const int by1 = std::min(target.height(), static_cast<int>(std::ceil(maxY + pad)) + 1);
  if (bx0 >= bx1 || by0 >= by1) return;
  const int bw = bx1 - bx0;
  if (coverage_.size() < static_cast<size_t>(bw)) {
    coverage_.resize(static_cast<size_t>(bw));
    along_.resize(static_cast<size_t>(bw));
  }

  Color32 lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = Color32::From(ColorAt(i / 255.0f));

  Shader* shader = nullptr;
  if (material) {
    DrawContext context{&target, target.width(), target.height(), nullptr};
    material->shader().Bind(*material, context);
    shader = &material->shader();
  }

  SpanBuffer out, shaded;
  for (int y = by0; y < by1; ++y) {
    const float yc = y + 0.5f;
    std::fill_n(coverage_.data(), bw, 0.0f);
    int rowX0 = bx1, rowX1 = bx0;
    for (const Segment& s : segments_) {
      const float hw = std::max(s.hwA, s.hwB) + 1;
      if (yc < std::min(s.ay, s.by) - hw || yc > std::max(s.ay, s.by) + hw) continue;
      const int x0 = std::max(bx0, static_cast<int>(std::floor(std::min(s.ax, s.bx) - hw)));
      const int x1 = std::min(bx1, static_cast<int>(std::ceil(std::max(s.ax, s.bx) + hw)) + 1);
      if (x0 >= x1) continue;
      rowX0 = std::min(rowX0, x0);
      rowX1 = std::max(rowX1, x1);
      const float dx = s.bx - s.ax, dy = s.by - s.ay;
      const float len2 = dx * dx + dy * dy;
      const float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
      const float py = yc - s.ay;
      float* cov = coverage_.data() - bx0;
      float* along = along_.data() - bx0;
      for (int x = x0; x < x1; ++x) {
        const float px = x + 0.5f - s.ax;
        const float t = Clamp01((px * dx + py * dy) * inv);
        const float ex = px - dx * t, ey = py - dy * t;
        const float dist = std::sqrt(ex * ex + ey * ey);
        const float half = s.hwA + (s.hwB - s.hwA) * t;
        // One pixel of soft edge centred on the line's border; lines under a pixel wide fade.
        float c = Clamp01(half + 0.5f - dist) * std::min(1.0f, 2 * half);
        if (c > cov[x]) {
          cov[x] = c;
          along[x] = s.sA + (s.sB - s.sA) * t;
        }
      }
    }
    Color32* row = target.row(y);
    // Shade each run of covered pixels.
    int x = rowX0;
    while (x < rowX1) {
      while (x < rowX1 && coverage_[x - bx0] <= 0) ++x;
      int end = x;
      while (end < rowX1 && coverage_[end - bx0] > 0 && end - x < kMaxSpanLength) ++end;
      if (end == x) break;
      const int count = end - x;
      const Color32* materialPixels = nullptr;
      if (shader) {
        Span s;
        s.x = x;
        s.y = y;
        s.count = count;
        s.u = along_[x - bx0];
        s.v = 0.5f;
        s.dest = row + x;
        s.out = shaded;
        shader->ShadeSpan(s);
        materialPixels = s.ready ? s.ready : shaded.data();
      }
      for (int i = 0; i < count; ++i) {
        const int k = x - bx0 + i;
        Color32 c = lut[static_cast<int>(along_[k] * 255.0f + 0.5f)];
        if (shader) {
          const Color32 m = materialPixels[i];
          c = {static_cast<uint8_t>(Div255(c.r * m.r)), static_cast<uint8_t>(Div255(c.g * m.g)),
               static_cast<uint8_t>(Div255(c.b * m.b)), static_cast<uint8_t>(Div255(c.a * m.a))};
        }
        c.a = static_cast<uint8_t>(c.a * coverage_[k] + 0.5f);
        out[i] = c;
      }
      BlendRow(row + x, out, count, blendMode);
      x = end;
    }
  }
}

}  // namespace cb
