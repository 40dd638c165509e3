// Drawing of images: aspect fitting and the fill cut, then one quad through the renderer.
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace cb {

namespace {

// The nine pieces of a grid cut at xs × ys (corners through `at`), textured us × vs, each
// handed to `draw`; empty pieces, and the middle one without `middle`, are left out.
template <class At, class DrawFn>
void DrawNine(const float xs[4], const float ys[4], const float us[4], const float vs[4], bool middle, Color tint,
              At at, DrawFn draw) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if ((!middle && i == 1 && j == 1) || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Quad quad;
      quad.corners[0] = at(xs[i], ys[j]);
      quad.corners[1] = at(xs[i], ys[j + 1]);
      quad.corners[2] = at(xs[i + 1], ys[j + 1]);
      quad.corners[3] = at(xs[i + 1], ys[j]);
      quad.uvs[0] = {us[i], vs[j]};
      quad.uvs[1] = {us[i], vs[j + 1]};
      quad.uvs[2] = {us[i + 1], vs[j + 1]};
      quad.uvs[3] = {us[i + 1], vs[j]};
      quad.tint = tint;
      draw(quad);
    }
}

}  // namespace

void Image::Draw(const UiDrawContext& context, const Rect* clip) {
  RectTransform* rt = rectTransform();
  if (!rt || color.a <= 0) return;
  Rect r = rt->rect();
  if (preserveAspect && texture && texture->height() > 0 && r.width > 0 && r.height > 0) {
    float aspect = static_cast<float>(texture->width()) / texture->height();
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * rt->pivot().x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * rt->pivot().y;
      r.height = h;
    }
  }
  if (type == ImageType::Sliced && texture) {
    DrawSliced(context, clip, r);
    return;
  }
  // Fractions of the rectangle to draw, in local space before mapping to the target.
  Vector2 lo{0, 0}, hi{1, 1};
  if (type == ImageType::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 0) hi.x = f; else lo.x = 1 - f;
    } else {
      if (fillOrigin == 0) hi.y = f; else lo.y = 1 - f;
    }
  }
  const Transform& t = transform();
  Vector2 base{r.x, r.y}, extent{r.width, r.height};
  auto corner = [&](Vector2 frac) {
    Vector3 local{base.x + extent.x * frac.x, base.y + extent.y * frac.y, 0};
    return context.ToTarget(t.TransformPoint(local));
  };
  Quad quad;
  quad.corners[0] = corner({lo.x, lo.y});
  quad.corners[1] = corner({lo.x, hi.y});
  quad.corners[2] = corner({hi.x, hi.y});
  quad.corners[3] = corner({hi.x, lo.y});
  quad.uvs[0] = {lo.x, lo.y};
  quad.uvs[1] = {lo.x, hi.y};
  quad.uvs[2] = {hi.x, hi.y};
  quad.uvs[3] = {hi.x, lo.y};
  quad.tint = color;
  if (type == ImageType::Simple && emptyMiddle && DrawFrame(context, clip, quad)) return;
  DrawTexturedQuad(context, quad, texture, material, clip);
}

bool Image::DrawFrame(const UiDrawContext& context, const Rect* clip, const Quad& whole) {
  if (!texture) return false;
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  if (sliceLeft + sliceRight >= tw || sliceBottom + sliceTop >= th) return false;
  const Vector2* c = whole.corners;
  if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
  // The whole stands on the pixels its edges round to; the cuts fall on whole pixels inside it,
  // with the texture coordinates the whole has there.
  const float x0 = std::floor(c[0].x + 0.5f), x1 = std::floor(c[2].x + 0.5f);
  const float y0 = std::floor(c[0].y + 0.5f), y1 = std::floor(c[1].y + 0.5f);
  if (x1 <= x0 || y1 <= y0) return false;
  const float us[4] = {0, sliceLeft / tw, 1 - sliceRight / tw, 1};
  const float vs[4] = {0, sliceBottom / th, 1 - sliceTop / th, 1};
  float xs[4], ys[4], pu[4], pv[4];
  for (int i = 0; i < 4; ++i) {
    xs[i] = x0 + std::round(us[i] * (x1 - x0));
    ys[i] = y0 + std::round(vs[i] * (y1 - y0));
    pu[i] = (xs[i] - x0) / (x1 - x0);
    pv[i] = (ys[i] - y0) / (y1 - y0);
  }
  DrawNine(xs, ys, pu, pv, false, whole.tint, [](float x, float y) { return Vector2{x, y}; },
           [&](const Quad& quad) { DrawTexturedQuad(context, quad, texture, material, clip); });
  return true;
}

void Image::DrawSliced(const UiDrawContext& context, const Rect* clip, Rect r) {
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // Corners never overlap: in a rectangle too small for them they shrink together.
  float left = sliceLeft * sliceScale, right = sliceRight * sliceScale;
  float bottom = sliceBottom * sliceScale, top = sliceTop * sliceScale;
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const float us[4] = {0, sliceLeft / tw, 1 - sliceRight / tw, 1};
  const float vs[4] = {0, sliceBottom / th, 1 - sliceTop / th, 1};
  const Transform& t = transform();
  auto at = [&](float x, float y) { return context.ToTarget(t.TransformPoint(Vector3{x, y, 0})); };
  DrawNine(xs, ys, us, vs, true, color, at,
           [&](const Quad& quad) { DrawTexturedQuad(context, quad, texture, material, clip); });
}

}  // namespace cb
